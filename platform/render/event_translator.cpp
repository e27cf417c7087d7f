/*
 * Sorts each SDL event by type, feeds pointer and key changes straight into the input, and returns
 * what the program's loop must act on itself: quitting, minimising, controllers coming or going.
 * Mouse and finger drive one shared pointer, and between events only the window's mapping and the
 * finger holding the pointer are remembered.
 */
#include "platform/render/event_translator.h"

namespace eng {

// Losing the focus leaves the minimised flag unset rather than false, so the caller can tell no
// change from the window coming back.
void EventTranslator::window_event(const SDL_WindowEvent& w, Input& input, EventEffect& out) const {
    switch (w.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
        out.minimised = true;
        input.lose_focus();
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        input.lose_focus();
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
        out.minimised = false;
        break;
    default:
        break;
    }
}

EventEffect EventTranslator::apply(const SDL_Event& e, Input& input) {
    EventEffect out;
    switch (e.type) {
    case SDL_QUIT:
        out.quit = true;
        break;
    case SDL_WINDOWEVENT:
        window_event(e.window, input, out);
        break;
    // Touches also arrive as mouse events marked SDL_TOUCH_MOUSEID; the finger events stand for
    // them.
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
            input.press(from_points(float(e.button.x), float(e.button.y)));
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
            // The pointer moves first, so the release happens where the button came up even if no
            // motion event reported that spot.
            input.move(from_points(float(e.button.x), float(e.button.y)));
            input.release();
        }
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID)
            input.move(from_points(float(e.motion.x), float(e.motion.y)));
        break;
    case SDL_FINGERDOWN:
        // While one finger holds the pointer others are ignored: their motion and lifting fail the
        // id checks below, since an empty or different id never matches.
        if (!finger_) {
            finger_ = e.tfinger.fingerId;
            // In a 540 by 960 window a finger at 0.5, 0.25 is at point 270, 240 before the
            // letterbox is undone.
            input.press(from_finger(e.tfinger.x, e.tfinger.y));
        }
        break;
    case SDL_FINGERMOTION:
        if (finger_ == e.tfinger.fingerId) input.move(from_finger(e.tfinger.x, e.tfinger.y));
        break;
    case SDL_FINGERUP:
        if (finger_ == e.tfinger.fingerId) {
            finger_.reset();
            input.move(from_finger(e.tfinger.x, e.tfinger.y));
            input.release();
        }
        break;
    case SDL_KEYDOWN:
        // A held key repeats its event; only the first counts, so holding space is one tap.
        if (e.key.repeat) break;
        if (e.key.keysym.sym == SDLK_SPACE) input.key(Key::Tap);
        if (e.key.keysym.sym == SDLK_ESCAPE) input.key(Key::Back);
        if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER)
            input.key(Key::Enter);
        if (e.key.keysym.sym == SDLK_TAB)
            input.key((e.key.keysym.mod & KMOD_SHIFT) ? Key::Previous : Key::Next);
        if (e.key.keysym.sym == SDLK_DOWN || e.key.keysym.sym == SDLK_RIGHT) input.key(Key::Next);
        if (e.key.keysym.sym == SDLK_UP || e.key.keysym.sym == SDLK_LEFT) input.key(Key::Previous);
        break;
    case SDL_KEYUP:
        if (e.key.keysym.sym == SDLK_SPACE) input.key(Key::TapRelease);
        break;
    case SDL_CONTROLLERBUTTONDOWN:
        if (e.cbutton.button == SDL_CONTROLLER_BUTTON_A) input.key(Key::Tap);
        if (e.cbutton.button == SDL_CONTROLLER_BUTTON_B) input.key(Key::Back);
        if (e.cbutton.button == SDL_CONTROLLER_BUTTON_DPAD_DOWN ||
            e.cbutton.button == SDL_CONTROLLER_BUTTON_DPAD_RIGHT)
            input.key(Key::Next);
        if (e.cbutton.button == SDL_CONTROLLER_BUTTON_DPAD_UP ||
            e.cbutton.button == SDL_CONTROLLER_BUTTON_DPAD_LEFT)
            input.key(Key::Previous);
        break;
    case SDL_CONTROLLERBUTTONUP:
        if (e.cbutton.button == SDL_CONTROLLER_BUTTON_A) input.key(Key::TapRelease);
        break;
    case SDL_CONTROLLERDEVICEADDED:
        out.controller_added = e.cdevice.which;
        break;
    // This is the joystick's instance id, whereas an added controller comes as a device index, so
    // the two cannot be compared.
    case SDL_CONTROLLERDEVICEREMOVED:
        out.controller_removed = e.cdevice.which;
        break;
    default:
        break;
    }
    return out;
}

} // namespace eng
