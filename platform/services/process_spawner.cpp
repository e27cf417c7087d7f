#include "platform/services/process_spawner.h"

#include <algorithm>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace eng {

bool ProcessSpawner::spawn(const std::vector<std::string>& argv) {
#ifdef __EMSCRIPTEN__
    // A page starts no processes.
    (void)argv;
    return false;
#else
    reap();
    if (argv.empty()) return false;
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child must not read the game's terminal, nor hold the game's files (fonts, the store)
    // open for as long as it runs: only the three standard streams go across.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    // Its own process group, so a Ctrl-C meant for the game leaves the browser alone.
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attr, 0);

    pid_t pid = 0;
    int err = posix_spawnp(&pid, args[0], &actions, &attr, args.data(), environ);
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
    if (err != 0) return false;
    children_.push_back(pid);
    return true;
#endif
}

void ProcessSpawner::reap() {
    std::erase_if(children_, [](int pid) {
        int status = 0;
        pid_t r = waitpid(pid, &status, WNOHANG);
        return r == pid || r < 0;
    });
}

} // namespace eng
