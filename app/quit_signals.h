#pragma once

namespace app {

// While one exists, a first SIGTERM, SIGINT or SIGHUP asks the program to quit as closing the
// window does (the loop ends at the next frame, and every output is written); a second one ends the
// program at once, as the signal would have without it.
class QuitSignals {
  public:
    QuitSignals();
    ~QuitSignals();
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

    bool requested() const;
};

} // namespace app
