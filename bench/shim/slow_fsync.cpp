// A slow disk for bench/run.sh: loaded with LD_PRELOAD, it makes every fsync and fdatasync of the
// process wait DRIFTWELL_FSYNC_DELAY_MS (default 100) milliseconds before doing its work. With
// DRIFTWELL_FSYNC_SLOW_UNDER set to a folder, only the files and folders under it are slowed, so
// that one process can keep a slow disk and a plain one side by side.
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

bool slowed(int fd) {
    const char* folder = std::getenv("DRIFTWELL_FSYNC_SLOW_UNDER");
    if (!folder || !*folder) return true;
    char under[4096], path[4096];
    if (!realpath(folder, under)) return false;
    std::string link = "/proc/self/fd/" + std::to_string(fd);
    ssize_t n = readlink(link.c_str(), path, sizeof path - 1);
    if (n < 0) return false;
    path[n] = '\0';
    size_t length = std::strlen(under);
    return std::strncmp(path, under, length) == 0 && (path[length] == '/' || path[length] == '\0');
}

void delay(int fd) {
    if (!slowed(fd)) return;
    const char* ms = std::getenv("DRIFTWELL_FSYNC_DELAY_MS");
    std::this_thread::sleep_for(std::chrono::milliseconds(ms ? std::atoi(ms) : 100));
}

template <class Fn> Fn next(const char* name) {
    return reinterpret_cast<Fn>(dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" int fsync(int fd) {
    static auto real = next<int (*)(int)>("fsync");
    delay(fd);
    return real(fd);
}

extern "C" int fdatasync(int fd) {
    static auto real = next<int (*)(int)>("fdatasync");
    delay(fd);
    return real(fd);
}
