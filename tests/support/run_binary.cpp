/*
 * Runs the game as a child process and returns its exit code with all it printed. Arguments and
 * environment are built first as strings, then as null-ended pointer arrays for posix_spawn. The
 * child's output goes to a file in a temporary folder, read back once the child has been waited
 * for. The caller's callback runs between spawn and wait, so the process id it gets still belongs
 * to this child even if the program has already ended.
 */
#include "tests/support/run_binary.h"

#include <chrono>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace test {

namespace {

// A program that has ended but not yet been waited for is a zombie ('Z' after its name).
bool running(int pid) {
    // The program's name stands in parentheses and may hold ')' itself, so the last one is
    // searched; the state letter follows after a space. A process that is gone gives an empty text
    // and counts as ended.
    std::string stat = read_file("/proc/" + std::to_string(pid) + "/stat");
    size_t close = stat.rfind(')');
    return close != std::string::npos && close + 2 < stat.size() && stat[close + 2] != 'Z';
}

} // namespace

void wait_for_file(int pid, const std::filesystem::path& file) {
    while (!std::filesystem::exists(file) && running(pid))
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

RunResult run_driftwell(const std::vector<std::string>& args,
                        const std::vector<std::string>& environment,
                        const std::function<void(int pid)>& meanwhile) {
    TempDir out_dir("run");
    std::filesystem::path out = out_dir / "output.txt";
    std::vector<std::string> argv_s = {DRIFTWELL_BINARY};
    argv_s.insert(argv_s.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // These pointers reach into the strings of argv_s, which must not grow or change from here on.
    for (auto& a : argv_s)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    std::vector<std::string> env_s = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};
    env_s.insert(env_s.end(), environment.begin(), environment.end());
    // Compares up to and including the '=', so "HOME=/x" replaces HOME but not HOMEPAGE.
    auto replaced = [&](const std::string& variable) {
        for (const std::string& given : environment)
            if (variable.rfind(given.substr(0, given.find('=') + 1), 0) == 0) return true;
        return false;
    };
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("SDL_", 0) != 0 && !replaced(*e)) env_s.emplace_back(*e);
    std::vector<char*> envp;
    for (auto& e : env_s)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Must follow the open above, so that stderr joins the file and not the test's own stdout.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    RunResult result;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0) {
        if (meanwhile) meanwhile(pid);
        int status = 0;
        waitpid(pid, &status, 0);
        // A program ended by signal 9 gives 137, as in a shell. If the spawn fails, the code stays
        // -1.
        result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    result.output = read_file(out);
    return result;
}

} // namespace test
