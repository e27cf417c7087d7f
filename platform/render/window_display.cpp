/*
 * Runs a desktop window through SDL: the constructor starts the subsystems and makes the window,
 * its renderer and a painter on top. Each pump polls the controllers, drains SDL's event queue
 * through the translator into the input, and acts on the effects that come back, such as opening a
 * controller or noting a minimised window. Showing a frame letterboxes the logical screen into the
 * renderer's output, lets the caller paint, and presents the result.
 */
#include "platform/render/window_display.h"

#include <SDL.h>
#include <stdexcept>

namespace eng {

namespace {

constexpr Uint32 subsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER;
// With no controller open, reading the controllers only looks for one plugged in, and once a
// second is soon enough for that; done every frame, it took some 12 us of each frame's logic.
constexpr Uint64 controller_search_ms = 1000;

} // namespace

WindowDisplay::WindowDisplay(const char* title, const Screen& screen, Log& log,
                             std::filesystem::path font_file)
    : Display(font_file, log) {
    // The pump reads the controllers itself (poll_controllers).
    SDL_SetHint(SDL_HINT_AUTO_UPDATE_JOYSTICKS, "0");
    if (SDL_InitSubSystem(subsystems) != 0)
        throw std::runtime_error(std::string("cannot start SDL video: ") + SDL_GetError());
    window_ = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, screen.width,
                               screen.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window_)
        renderer_ =
            SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // Without a graphics driver, SDL's own renderer still draws into the window.
    if (window_ && !renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    // A failed window leaves the renderer null too, so one test covers both. A throwing
    // constructor gets no destructor call, so the clean-up is done here.
    if (!renderer_) {
        // Copied first, as the clean-up calls may change SDL's error text.
        std::string error = SDL_GetError();
        if (window_) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(subsystems);
        throw std::runtime_error("cannot open a window: " + error);
    }
    painter_ = std::make_unique<Painter>(renderer_, std::move(font_file), log);
}

WindowDisplay::~WindowDisplay() {
    for (auto& [id, c] : controllers_)
        SDL_GameControllerClose(c);
    // The painter draws with the renderer, so it goes before it.
    painter_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(subsystems);
    SDL_ResetHint(SDL_HINT_AUTO_UPDATE_JOYSTICKS);
}

PumpResult WindowDisplay::pump(Input& input, const Screen& screen) {
    poll_controllers(); // first: the events it queues are read below
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    // Fitted to the window's size, whereas show() fits to the output in pixels; on a high-DPI
    // display the two can differ.
    events_.set_window(Letterbox::fit(screen, float(w), float(h)), float(w), float(h));
    PumpResult result;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        EventEffect effect = events_.apply(e, input);
        result.quit = result.quit || effect.quit;
        // Remembered between pumps, because an effect carries a value only when the state is
        // reported.
        if (effect.minimised) minimised_ = *effect.minimised;
        if (effect.controller_added) open_controller(*effect.controller_added);
        if (effect.controller_removed) close_controller(*effect.controller_removed);
    }
    result.minimised = minimised_;
    return result;
}

void WindowDisplay::poll_controllers() {
    Uint64 now = SDL_GetTicks64();
    // With none open, a search at 5000 ms holds off the next until 6000 ms.
    if (controllers_.empty() && now < next_controller_search_) return;
    next_controller_search_ = now + controller_search_ms;
    SDL_JoystickUpdate();
}

void WindowDisplay::wait_for_event() {
    // Given null, SDL leaves the event in the queue for the next pump to read.
    SDL_WaitEvent(nullptr);
}

void WindowDisplay::set_orientation(bool landscape, Screen& screen) {
    screen = screen_for(landscape);
    // A 540 x 960 window turned to landscape becomes 960 x 540; one already wider than high is
    // left alone.
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    // Keep the window's size, turned to the new way round.
    if ((w > h) != landscape) SDL_SetWindowSize(window_, h, w);
}

void WindowDisplay::show(const Screen& screen, const PaintFn& paint) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    paint(*painter_, Letterbox::fit(screen, float(w), float(h)));
    painter_->end_frame();
    SDL_RenderPresent(renderer_);
}

void WindowDisplay::open_controller(int device_index) {
    if (!SDL_IsGameController(device_index)) return;
    SDL_GameController* c = SDL_GameControllerOpen(device_index);
    if (!c) return;
    // Keyed by instance id, which is what close_controller looks up; a device index can shift as
    // controllers come and go.
    SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
    if (controllers_.count(id)) {
        SDL_GameControllerClose(c);
        return;
    }
    controllers_[id] = c;
}

void WindowDisplay::close_controller(SDL_JoystickID id) {
    auto it = controllers_.find(id);
    if (it == controllers_.end()) return;
    SDL_GameControllerClose(it->second);
    controllers_.erase(it);
}

} // namespace eng
