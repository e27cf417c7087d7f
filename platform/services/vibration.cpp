#include "platform/services/vibration.h"

#include "platform/engine/log.h"
#include "platform/engine/platform_record.h"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace eng {

Vibration::Vibration(PlatformRecord& record, Log& log, bool headless)
    : record_(record), log_(log), headless_(headless) {
    if (headless_) return;
    controllers_ready_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!controllers_ready_)
        log_.warning(std::string("vibration: no game controller support: ") + SDL_GetError());
}

Vibration::~Vibration() {
    if (controller_) SDL_GameControllerClose(controller_);
    // The controller is closed first, while its subsystem still runs. SDL counts subsystem starts,
    // so this quit must match a start that succeeded.
    if (controllers_ready_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void Vibration::vibrate() {
    bool rumbled = rumble();
    rumbled = shake_device() || rumbled; // both, where there are both
    record_.add("vibrations", {{"durationMs", duration_ms}, {"rumbled", rumbled}});
}

bool Vibration::rumble() {
    SDL_GameController* pad = controller();
    return pad && SDL_GameControllerRumble(pad, 0xFFFF, 0xFFFF, duration_ms) == 0;
}

// A browser may have the device's own motor; one that has not says so by lacking the call or
// by refusing (as before the page's first touch).
bool Vibration::shake_device() {
#ifdef __EMSCRIPTEN__
    if (headless_) return false;
    return EM_ASM_INT(
               {
                   if (!navigator.vibrate) return 0;
                   return navigator.vibrate($0) ? 1 : 0;
               },
               duration_ms) != 0;
#else
    return false;
#endif
}

// The first connected controller, opened when first needed and again after it was unplugged.
SDL_GameController* Vibration::controller() {
    if (!controllers_ready_) return nullptr;
    // The handle stays non-null after the controller is unplugged, so attachment is asked on each
    // call.
    if (controller_ && SDL_GameControllerGetAttached(controller_)) return controller_;
    if (controller_) {
        SDL_GameControllerClose(controller_);
        controller_ = nullptr;
    }
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        // SDL's joystick list also holds devices it has no controller mapping for.
        if (!SDL_IsGameController(i)) continue;
        controller_ = SDL_GameControllerOpen(i);
        if (controller_) return controller_;
    }
    return nullptr;
}

} // namespace eng
