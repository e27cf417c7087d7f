/*
 * Runs the real programs for tests: a throwaway PostgreSQL cluster, the board server, and the game
 * recording runs. They are started through start_program with fork and exec, and their output goes
 * to files that are read back for the server's port and for error texts. Objects own what they
 * start, so a destructor stops the process or removes the folder. BoardServer::start has to
 * succeed before requests are sent, because it learns the port they use; submit then starts a run
 * and posts its replay under the same token.
 */
#include "server/tests/board_fixture.h"

#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <fstream>
#include <future>
#include <netinet/in.h>
#include <pwd.h>
#include <regex>
#include <signal.h>
#include <sstream>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace board_test {

namespace {

using Clock = std::chrono::steady_clock;

// Polls every 5 ms and gives the exit status, 128 plus the number for a signal, or -1 when waitpid
// fails. nullopt means the child is still running and not yet reaped, so the caller has to deal
// with it. waitpid comes before the deadline test, so even a deadline of now looks at the child
// once.
std::optional<int> wait_for(pid_t pid, Clock::time_point deadline) {
    for (;;) {
        int status = 0;
        pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        if (done < 0) return -1;
        if (Clock::now() > deadline) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

httplib::Headers auth(const std::string& token) {
    if (token.empty()) return {};
    return {{"Authorization", "Bearer " + token}};
}

// No answer gives a default Reply. A body that is not JSON becomes a discarded value instead of an
// exception, so a test can still look at the status.
Reply reply_of(const httplib::Result& r) {
    if (!r) return {};
    return {r->status, nlohmann::json::parse(r->body, nullptr, false)};
}

} // namespace

TempFolder::TempFolder() {
    std::string pattern = std::filesystem::temp_directory_path() / "board-test-XXXXXX";
    if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
    path_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

// Returns at once with the child's pid, or -1 when fork fails; the caller has to reap it. Output
// is appended, so programs sharing a file, such as initdb and pg_ctl below, keep both texts. A
// program that cannot be executed shows up as exit status 127.
pid_t start_program(const std::vector<std::string>& argv, const std::filesystem::path& output) {
    std::vector<char*> args;
    for (const auto& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    std::string out = output.string();
    pid_t pid = fork();
    if (pid == 0) {
        int fd = open(out.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        int null = open("/dev/null", O_RDONLY);
        if (fd < 0 || null < 0) _exit(126);
        dup2(null, 0);
        dup2(fd, 1);
        dup2(fd, 2);
        close_range(3, ~0u, 0);
        execvp(args[0], args.data());
        _exit(127);
    }
    return pid;
}

int run_program(const std::vector<std::string>& argv, int seconds,
                const std::filesystem::path& output) {
    pid_t pid = start_program(argv, output);
    if (pid < 0) return -1;
    auto status = wait_for(pid, Clock::now() + std::chrono::seconds(seconds));
    if (status) return *status;
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return -1;
}

std::string read_file(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

int free_port() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // Port 0 asks the kernel for a free port, and getsockname then tells which one it chose. The
    // socket is closed before returning so that the caller's program can bind the port.
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return ntohs(address.sin_port);
}

// ---- PostgreSQL

constexpr const char* postgres_bin = "/usr/lib/postgresql/15/bin/";

// PostgreSQL refuses to run as root, so under root the command is passed to runuser as the
// postgres user; otherwise it stays as it is.
std::vector<std::string> PostgresCluster::as_owner(std::vector<std::string> argv) const {
    if (geteuid() != 0) return argv;
    argv.insert(argv.begin(), {"runuser", "-u", "postgres", "--"});
    return argv;
}

// Failed steps are left in error_ instead of thrown, and running_ is set after the last step, so
// the destructor calls pg_ctl stop just for a server that came up.
PostgresCluster::PostgresCluster() {
    if (!std::filesystem::exists(std::string(postgres_bin) + "initdb")) {
        error_ = std::string("PostgreSQL 15 is not installed (no ") + postgres_bin +
                 "initdb): run tools/install-deps";
        return;
    }
    if (geteuid() == 0) {
        passwd* owner = getpwnam("postgres");
        if (!owner) {
            error_ = "running as root and there is no postgres user to run PostgreSQL as";
            return;
        }
        // mkdtemp gives access to the owner alone, here root, so the postgres user could not
        // create the data folder inside without this.
        chown(folder_.path().c_str(), owner->pw_uid, owner->pw_gid);
    }
    data_ = folder_.path() / "data";
    std::filesystem::path log = folder_.path() / "log.txt";
    int made = run_program(as_owner({std::string(postgres_bin) + "initdb", "-D", data_.string(),
                                     "-A", "trust", "-U", "board", "--no-sync"}),
                           60, log);
    if (made != 0) {
        error_ = "initdb failed: " + read_file(log);
        return;
    }
    port_ = free_port();
    std::string settings = "-p " + std::to_string(port_) + " -k " + folder_.path().string() +
                           " -c listen_addresses=127.0.0.1";
    // pg_ctl itself waits up to 30 s for the server; the 40 s here leave it time to report its own
    // failure.
    int started = run_program(
        as_owner({std::string(postgres_bin) + "pg_ctl", "-D", data_.string(), "-o", settings, "-l",
                  (folder_.path() / "server.txt").string(), "-w", "-t", "30", "start"}),
        40, log);
    if (started != 0) {
        error_ =
            "pg_ctl start failed: " + read_file(log) + read_file(folder_.path() / "server.txt");
        return;
    }
    running_ = true;
}

// Stops the server before the members are destroyed, so folder_ is still there while it shuts
// down.
PostgresCluster::~PostgresCluster() {
    if (running_)
        run_program(as_owner({std::string(postgres_bin) + "pg_ctl", "-D", data_.string(), "-m",
                              "fast", "-w", "-t", "30", "stop"}),
                    40);
}

std::string PostgresCluster::address() const {
    return "postgresql://board@127.0.0.1:" + std::to_string(port_) + "/postgres";
}

// ---- the board server

BoardServer::BoardServer(std::string database, std::vector<std::string> options,
                         std::filesystem::path log)
    : database_(std::move(database)), options_(std::move(options)), log_(std::move(log)) {}

BoardServer::~BoardServer() {
    stop();
}

bool BoardServer::start() {
    std::filesystem::path out = log_.string() + ".out";
    // start_program appends, so after a restart an old "listening on" line would be found first
    // and give a stale port.
    std::filesystem::remove(out);
    std::vector<std::string> argv = {BOARD_BINARY,    "--port",  std::to_string(fixed_port_),
                                     "--db",          database_, "--game",
                                     DRIFTWELL_BINARY};
#ifdef BOARD_TESTS_SANITIZED
    argv.insert(argv.end(), {"--verify-memory-mb", "0"});
#endif
    // Every player of a test signs in from 127.0.0.1: room for them, unless a test sets the rate.
    if (std::find(options_.begin(), options_.end(), "--sign-in-rate") == options_.end())
        argv.insert(argv.end(), {"--sign-in-rate", "1000"});
    argv.insert(argv.end(), options_.begin(), options_.end());
    pid_ = start_program(argv, out);
    std::regex listening("listening on 127\\.0\\.0\\.1:([0-9]+)");
    auto deadline = Clock::now() + std::chrono::seconds(30);
    while (Clock::now() < deadline) {
        std::smatch m;
        std::string text = read_file(out);
        if (std::regex_search(text, m, listening)) {
            port_ = std::stoi(m[1]);
            return true;
        }
        // The dead server has been reaped by this call, so pid_ is cleared to keep stop from
        // signalling a pid that may by then belong to another process.
        if (wait_for(pid_, Clock::now())) {
            pid_ = -1;
            error_ = "the server stopped at start: " + text;
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // pid_ stays set here, so the destructor still ends the process.
    error_ = "the server did not start listening within 30 s";
    return false;
}

void BoardServer::kill_now() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

// Asks with SIGTERM first and gives the server 20 s to finish before killing it. A second call
// does nothing, as pid_ is then -1.
void BoardServer::stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    if (!wait_for(pid_, Clock::now() + std::chrono::seconds(20))) kill_now();
    pid_ = -1;
}

Reply BoardServer::get(const std::string& path, const std::string& token) const {
    httplib::Client client("127.0.0.1", port_);
    client.set_read_timeout(60, 0);
    return reply_of(client.Get(path.c_str(), auth(token)));
}

Reply BoardServer::post_raw(const std::string& path, const std::string& body,
                            const std::string& token) const {
    httplib::Client client("127.0.0.1", port_);
    client.set_read_timeout(60, 0);
    client.set_write_timeout(60, 0);
    return reply_of(client.Post(path.c_str(), auth(token), body, "application/json"));
}

Reply BoardServer::post(const std::string& path, const nlohmann::json& body,
                        const std::string& token) const {
    return post_raw(path, body.dump(), token);
}

std::string BoardServer::sign_in(const std::string& name) const {
    Reply r = post("/v1/players", {{"name", name}});
    if (r.status != 201) throw std::runtime_error("sign-in failed: " + r.body.dump());
    return r.body["token"];
}

std::int64_t BoardServer::start_run(const std::string& token) const {
    Reply r = post("/v1/runs/start", nlohmann::json::object(), token);
    if (r.status != 201) throw std::runtime_error("run start failed: " + r.body.dump());
    return r.body["run"];
}

Reply BoardServer::submit(const std::string& token, const std::string& replay,
                          std::int64_t distance, std::int64_t stars, bool daily) const {
    std::int64_t run = start_run(token);
    return post("/v1/runs",
                {{"run", run},
                 {"replay", replay},
                 {"distance", distance},
                 {"stars", stars},
                 {"daily", daily}},
                token);
}

// ---- recorded runs

RecordedRun record_run(std::uint64_t seed, int frames, RunBegun begun) {
    TempFolder data;
    std::vector<std::string> args = {DRIFTWELL_BINARY,       "--headless", "--seed",
                                     std::to_string(seed),   "--autoplay", "--frames",
                                     std::to_string(frames), "--data-dir", data.path().string()};
    if (begun == RunBegun::with_program) {
        args.insert(args.end(), {"--scene", "1"});
    } else {
        // The temporary stream is closed at the end of this statement, so the script is written
        // out before the game starts.
        std::ofstream(data.path() / "home.txt") << "2 dialog ACCEPT\n5 tap Canvas/PlayButton\n";
        args.insert(args.end(), {"--scene", "0", "--script", (data.path() / "home.txt").string()});
    }
    int status = run_program(args, 120);
    if (status != 0) throw std::runtime_error("the game could not record a run");
    RecordedRun run;
    // Each recording has a fresh data folder, so its first replay is the one wanted; it is read
    // before `data` is destroyed.
    run.replay = read_file(data.path() / "replays" / "run-000001.txt");
    std::smatch m;
    // The newlines on both sides make the pattern match a full line: "result 120 3" gives distance
    // 120 and stars 3.
    static const std::regex result("\nresult ([0-9]+) ([0-9]+)\n");
    if (!std::regex_search(run.replay, m, result))
        throw std::runtime_error("the recorded run has no result");
    run.distance = std::stoll(m[1]);
    run.stars = std::stoll(m[2]);
    return run;
}

// Records in batches of up to eight threads, each running its own game: a count of 20 goes as 8, 8
// and 4. Run i uses seed first + i and lands in slot i, whichever finishes first.
std::vector<RecordedRun> record_runs(std::uint64_t first, int count, int frames) {
    std::vector<RecordedRun> runs(static_cast<size_t>(count));
    const int at_once = 8;
    for (int start = 0; start < count; start += at_once) {
        std::vector<std::future<RecordedRun>> batch;
        for (int i = start; i < std::min(count, start + at_once); ++i)
            batch.push_back(std::async(std::launch::async, record_run,
                                       first + static_cast<std::uint64_t>(i), frames,
                                       RunBegun::with_program));
        // get waits for a recording and rethrows what it threw, so one failed run fails the whole
        // call.
        for (size_t k = 0; k < batch.size(); ++k)
            runs[static_cast<size_t>(start) + k] = batch[k].get();
    }
    return runs;
}

} // namespace board_test
