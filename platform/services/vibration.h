#pragma once

struct _SDL_GameController;

namespace eng {

class Log;
class PlatformRecord;

// The device's vibration. A desktop has no motor of its own, so a connected game controller
// rumbles instead; in a browser the device's own motor shakes too, where the browser reaches
// one. Every request is recorded whether or not anything shook.
class Vibration {
  public:
    static constexpr unsigned duration_ms = 400;

    // Headless, no controller is looked for.
    Vibration(PlatformRecord& record, Log& log, bool headless);
    ~Vibration();
    Vibration(const Vibration&) = delete;
    Vibration& operator=(const Vibration&) = delete;

    void vibrate();

  private:
    bool rumble();
    bool shake_device();
    _SDL_GameController* controller();

    PlatformRecord& record_;
    Log& log_;
    bool headless_;
    bool controllers_ready_ = false;
    _SDL_GameController* controller_ = nullptr;
};

} // namespace eng
