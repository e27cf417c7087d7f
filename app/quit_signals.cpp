#include "app/quit_signals.h"

#include <SDL.h>
#include <csignal>

namespace app {

namespace {

// A closed terminal (SIGHUP) ends the program as a quit does, keeping its run.
constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

// A signal handler can reach nothing but a flag of this kind; it is the process's own, as the
// signals are.
volatile std::sig_atomic_t quit_asked = 0;

void on_signal(int signal) {
    if (quit_asked) {
        // The second one: end now, as the signal does by default.
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    quit_asked = 1;
}

} // namespace

QuitSignals::QuitSignals() {
    // SDL's own handlers would turn every signal into one more quit event and never end at once.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    quit_asked = 0;
    struct sigaction action {};
    action.sa_handler = on_signal;
    action.sa_flags = SA_RESTART; // the disk writes under way go on undisturbed
    sigemptyset(&action.sa_mask);
    for (int s : kSignals)
        sigaction(s, &action, nullptr);
}

QuitSignals::~QuitSignals() {
    for (int s : kSignals)
        std::signal(s, SIG_DFL);
}

bool QuitSignals::requested() const {
    return quit_asked != 0;
}

} // namespace app
