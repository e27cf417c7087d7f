#pragma once

#include <filesystem>
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace board_test {

// A folder of the test's own, removed with everything in it at the end.
class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// Runs a program with an argument list (no shell) to its end, within `seconds`; its exit status,
// or -1 when it had to be killed. Its output goes to `output` when given.
int run_program(const std::vector<std::string>& argv, int seconds,
                const std::filesystem::path& output = "/dev/null");
// Starts a program and returns at once; its output goes to `output`.
pid_t start_program(const std::vector<std::string>& argv, const std::filesystem::path& output);
std::string read_file(const std::filesystem::path& file);
int free_port();

// A PostgreSQL cluster of the test's own in a temporary folder, on 127.0.0.1 and a free port,
// run as the `postgres` user when the test runs as root. `error()` says why it could not start.
class PostgresCluster {
  public:
    PostgresCluster();
    ~PostgresCluster();
    bool running() const { return running_; }
    const std::string& error() const { return error_; }
    std::string address() const;

  private:
    std::vector<std::string> as_owner(std::vector<std::string> argv) const;

    TempFolder folder_;
    std::filesystem::path data_;
    int port_ = 0;
    bool running_ = false;
    std::string error_;
};

struct Reply {
    int status = 0; // 0: no answer
    nlohmann::json body;
};

// One driftwell-board process on 127.0.0.1 with the given database and extra options.
class BoardServer {
  public:
    BoardServer(std::string database, std::vector<std::string> options, std::filesystem::path log);
    ~BoardServer();

    bool start(); // false with `error()` set when it does not come up
    void use_port(int port) { fixed_port_ = port; }
    void kill_now(); // SIGKILL, as a crash would
    void stop();     // SIGTERM, and wait
    const std::string& error() const { return error_; }
    int port() const { return port_; }

    Reply get(const std::string& path, const std::string& token = "") const;
    Reply post(const std::string& path, const nlohmann::json& body,
               const std::string& token = "") const;
    Reply post_raw(const std::string& path, const std::string& body,
                   const std::string& token = "") const;

    // A new player's token.
    std::string sign_in(const std::string& name) const;
    std::int64_t start_run(const std::string& token) const;
    // Starts a run and sends the replay with its claim; the answer.
    Reply submit(const std::string& token, const std::string& replay, std::int64_t distance,
                 std::int64_t stars, bool daily = false) const;

  private:
    std::string database_;
    std::vector<std::string> options_;
    std::filesystem::path log_;
    pid_t pid_ = -1;
    int port_ = 0;
    int fixed_port_ = 0; // 0: any free one
    std::string error_;
};

// A run recorded by the game: the bot plays `frames` frames of the run scene from `seed`, begun
// with the program or from the home screen's PLAY (a run loaded within a frame).
enum class RunBegun { with_program, from_home };
struct RecordedRun {
    std::string replay;
    std::int64_t distance = 0;
    std::int64_t stars = 0;
};
RecordedRun record_run(std::uint64_t seed, int frames = 360,
                       RunBegun begun = RunBegun::with_program);
// Many at once, `seeds` from `first`, several games at a time.
std::vector<RecordedRun> record_runs(std::uint64_t first, int count, int frames = 360);

} // namespace board_test
