/*
 * Plays a replay in a child process of the game and reads the final distance and stars from the
 * state it dumps. play makes a scratch folder, waits for a free slot and calls play_in, which
 * writes the replay down, has run_limited run the game, and turns the exit status into a problem
 * or the JSON dump into numbers. Slot and folder are given back after a failed playback as after a
 * good one. Calls from several threads share the semaphore, which holds back those beyond the
 * allowed number.
 */
#include "server/run_verifier.h"

#include <chrono>
#include <fcntl.h>
#include <fstream>
#include <nlohmann/json.hpp>
#include <signal.h>
#include <sstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace board {

namespace {

constexpr size_t max_dump_bytes = 16 << 20;
constexpr size_t max_message_bytes = 400;

// Reads at most `limit` bytes and drops the rest without a sign. A file that cannot be opened
// gives an empty string, since gcount is then 0.
std::string read_bounded(const std::filesystem::path& file, size_t limit) {
    std::ifstream in(file, std::ios::binary);
    std::string text(limit, '\0');
    in.read(text.data(), static_cast<std::streamsize>(limit));
    text.resize(static_cast<size_t>(in.gcount()));
    return text;
}

// The child's last words, on one line, for the answer.
std::string message_of(const std::filesystem::path& file) {
    std::string text = read_bounded(file, 4096);
    std::string line;
    for (char c : text) {
        if (c == '\n') {
            // The first non-empty line without "[info]" is the answer; finished info lines are
            // thrown away and the search goes on.
            if (!line.empty() && line.find("[info]") == std::string::npos) break;
            line.clear();
        } else if (static_cast<unsigned char>(c) >= 0x20) {
            line += c;
        }
    }
    if (line.size() > max_message_bytes) line.resize(max_message_bytes);
    return line;
}

// Takes the first object whose component `type` holds `field` as an integer. Missing or oddly
// shaped parts are passed over, not thrown on, as find on a JSON value that is not an object
// returns end().
std::optional<std::int64_t> field_of(const nlohmann::json& dump, std::string_view type,
                                     std::string_view field) {
    const auto& objects = dump.find("objects");
    if (objects == dump.end() || !objects->is_array()) return std::nullopt;
    for (const auto& o : *objects) {
        auto components = o.find("components");
        if (components == o.end() || !components->is_object()) continue;
        auto c = components->find(type);
        if (c == components->end() || !c->is_object()) continue;
        auto f = c->find(field);
        if (f != c->end() && f->is_number_integer()) return f->get<std::int64_t>();
    }
    return std::nullopt;
}

// Runs argv under the limits; the exit status, or nullopt when it was stopped for taking too long.
std::optional<int> run_limited(const std::vector<std::string>& args,
                               const std::vector<std::string>& env,
                               const std::filesystem::path& err_file,
                               const VerifierLimits& limits) {
    // The pointer arrays and the path are built before the fork, since allocating in the child
    // could deadlock on a lock another thread held. The arrays point into `args` and `env`, which
    // have to stay unchanged until execve.
    std::vector<char*> argv, envp;
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (const auto& e : env)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    std::string err_path = err_file.string();
    rlimit cpu{static_cast<rlim_t>(limits.cpu_seconds), static_cast<rlim_t>(limits.cpu_seconds)};
    rlim_t bytes = static_cast<rlim_t>(limits.memory_mb) << 20;
    rlimit memory{bytes, bytes};
    rlimit file_size{64 << 20, 64 << 20};

    pid_t child = fork();
    if (child < 0) return -1;
    if (child == 0) {
        // Only calls that are safe between fork and exec in a threaded program.
        int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        int null = open("/dev/null", O_RDWR);
        if (err < 0 || null < 0) _exit(126);
        dup2(null, 0);
        dup2(null, 1);
        dup2(err, 2);
        // Closes whatever else the child inherited from the server, so the game cannot hold it
        // open; 0 to 2 were set up just above.
        close_range(3, ~0u, 0);
        setrlimit(RLIMIT_CPU, &cpu);
        if (limits.memory_mb > 0) setrlimit(RLIMIT_AS, &memory);
        setrlimit(RLIMIT_FSIZE, &file_size);
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(limits.wall_seconds);
    for (;;) {
        int status = 0;
        pid_t done = waitpid(child, &status, WNOHANG);
        if (done == child) {
            if (WIFEXITED(status)) return WEXITSTATUS(status);
            return 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
        }
        if (done < 0) return -1;
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            // Waits for the killed child so that it does not stay behind as a zombie.
            waitpid(child, &status, 0);
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

} // namespace

RunVerifier::RunVerifier(std::filesystem::path game, VerifierLimits limits)
    : game_(std::move(game)), limits_(limits), slots_(std::max(1, limits.at_once)) {}

PlaybackEnding RunVerifier::play(std::string_view replay_text, std::int64_t frames) {
    std::string pattern = (std::filesystem::temp_directory_path() / "driftwell-verify-XXXXXX");
    if (!mkdtemp(pattern.data())) return {{}, {}, "the server has no scratch folder"};
    std::filesystem::path folder = pattern;
    slots_.acquire();
    PlaybackEnding ending;
    // An exception from play_in is turned into an ending here so that the slot is still released
    // and the folder removed.
    try {
        ending = play_in(folder, replay_text, frames);
    } catch (const std::exception& e) {
        ending = {{}, {}, std::string("the playback failed: ") + e.what()};
    }
    slots_.release();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return ending;
}

PlaybackEnding RunVerifier::play_in(const std::filesystem::path& folder,
                                    std::string_view replay_text, std::int64_t frames) {
    std::filesystem::path replay = folder / "run.txt";
    std::filesystem::path dump = folder / "end.json";
    std::filesystem::path err = folder / "err.txt";
    std::filesystem::create_directory(folder / "data");
    {
        std::ofstream out(replay, std::ios::binary);
        out.write(replay_text.data(), static_cast<std::streamsize>(replay_text.size()));
        if (!out) return {{}, {}, "the server could not write the replay down"};
    }
    std::vector<std::string> args = {
        game_.string(), "--headless",    "--data-dir", (folder / "data").string(),
        "--replay",     replay.string(), "--frames",   std::to_string(frames + 2),
        "--dump",       dump.string()};
    // This is the child's whole environment: nothing of the server's own is passed on, and the
    // home paths point into the scratch folder.
    std::vector<std::string> env = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy",
                                    "HOME=" + folder.string(), "XDG_DATA_HOME=" + folder.string()};
    std::optional<int> status = run_limited(args, env, err, limits_);
    if (!status)
        return {{},
                {},
                "the playback took longer than " + std::to_string(limits_.wall_seconds) +
                    " seconds"};
    if (*status == 3) return {{}, {}, "the game plays this replay otherwise: " + message_of(err)};
    // Other statuses include 126 and 127 from the child before the game ran, 128 plus the number
    // for a signal (SIGKILL, 9, gives 137), and -1 when fork or waitpid failed.
    if (*status != 0)
        return {{}, {}, "the playback failed (status " + std::to_string(*status) + ")"};
    // With exceptions off, bad JSON gives a discarded value. A missing dump reads as empty text
    // and is caught the same way.
    nlohmann::json end = nlohmann::json::parse(read_bounded(dump, max_dump_bytes), nullptr, false);
    if (end.is_discarded()) return {{}, {}, "the playback left no readable ending"};
    // Either number can be empty while `problem` is empty too, when the dump lacks that field.
    return {field_of(end, "ScoreSystem", "vertScore"),
            field_of(end, "GameController", "totalStars"), ""};
}

} // namespace board
