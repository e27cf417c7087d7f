// A slow disk for bench/run.sh: loaded with LD_PRELOAD, it makes every fsync and fdatasync of the
// process wait DRIFTWELL_FSYNC_DELAY_MS (default 100) milliseconds before doing its work.
#include <chrono>
#include <cstdlib>
#include <dlfcn.h>
#include <thread>

namespace {

void delay() {
    const char* ms = std::getenv("DRIFTWELL_FSYNC_DELAY_MS");
    std::this_thread::sleep_for(std::chrono::milliseconds(ms ? std::atoi(ms) : 100));
}

template <class Fn> Fn next(const char* name) {
    return reinterpret_cast<Fn>(dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" int fsync(int fd) {
    static auto real = next<int (*)(int)>("fsync");
    delay();
    return real(fd);
}

extern "C" int fdatasync(int fd) {
    static auto real = next<int (*)(int)>("fdatasync");
    delay();
    return real(fd);
}
