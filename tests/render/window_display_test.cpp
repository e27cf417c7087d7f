/*
 * Runs the window display on SDL's dummy video driver and holds it to the headless display's
 * results. The fixture loads a small scene and creates the window from the world's screen and log;
 * without the dummy driver the tests are skipped. One test compares screenshots from both
 * displays, two feed SDL events or virtual button presses through the pump into the input, and the
 * rest check that turning a display rewrites the screen passed to it.
 */
#include "platform/render/headless_display.h"
#include "platform/render/renderer.h"
#include "platform/render/window_display.h"
#include "tests/render/render_fixture.h"

#include <SDL.h>
#include <fstream>
#include <iterator>

namespace {

using render_test::RenderFixture;

std::string bytes_of(const std::filesystem::path& file) {
    // A file that can't be opened gives an empty string, so callers must rule that out before they
    // compare two results.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The window backend runs on SDL's dummy video driver, which the test command selects.
struct RenderWindow : RenderFixture {
    std::unique_ptr<eng::WindowDisplay> window;

    void SetUp() override {
        RenderFixture::SetUp();
        const char* driver = SDL_getenv("SDL_VIDEODRIVER");
        // A skip here returns from SetUp and the test body does not run, so no test meets the null
        // window.
        if (!driver || std::string(driver) != "dummy")
            GTEST_SKIP() << "needs SDL_VIDEODRIVER=dummy";
        load(
            {main_camera(),
             {{"name", "R"},
              {"position", {1, 2, 0}},
              {"components", {{{"type", "SpriteRenderer"}, {"fields", {{"sprite", "halves"}}}}}}}});
        window =
            std::make_unique<eng::WindowDisplay>("Driftwell", fx.world->screen(), fx.world->log());
    }
};

TEST_F(RenderWindow, ScreenshotMatchesTheHeadlessOneByteForByte) {
    eng::Renderer in_window(*window);
    fx.world->add_subsystem(in_window);
    // The request is served when a frame runs, so it has to come before frames(1).
    in_window.request_screenshot(dir / "window.png");
    fx.frames(1); // also shows the frame in the window

    eng::HeadlessDisplay headless(fx.world->log());
    eng::Renderer off_screen(headless);
    // Drawn directly, without running another frame, so both pictures show the same state of the
    // world.
    ASSERT_TRUE(off_screen.write_screenshot(*fx.world, dir / "headless.png"));
    std::string a = bytes_of(dir / "window.png"), b = bytes_of(dir / "headless.png");
    ASSERT_FALSE(a.empty());
    EXPECT_TRUE(a == b);
}

TEST_F(RenderWindow, PumpReadsQueuedEventsAndKeepsTheMinimisedState) {
    eng::Input input;
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 270;
    down.button.y = 480;
    SDL_PushEvent(&down);
    SDL_Event min{};
    min.type = SDL_WINDOWEVENT;
    min.window.event = SDL_WINDOWEVENT_MINIMIZED;
    SDL_PushEvent(&min);
    // One call takes both queued events; the second call below finds no new window event and must
    // still report the minimised state.
    eng::PumpResult r = window->pump(input, fx.world->screen());
    EXPECT_TRUE(input.pointer_went_down());
    EXPECT_TRUE(r.minimised);
    EXPECT_FALSE(r.quit);
    EXPECT_TRUE(window->pump(input, fx.world->screen()).minimised) << "until the window comes back";

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_TRUE(window->pump(input, fx.world->screen()).quit);
}

// The pump reads an open controller itself, every frame: its buttons reach the game at once.
TEST_F(RenderWindow, AControllerPluggedInIsReadEveryFrame) {
    // The dummy window never has the focus, without which SDL drops a controller's presses.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 0,
                                          SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    // The test opens the device itself because setting a virtual button needs a joystick handle.
    SDL_Joystick* pad = SDL_JoystickOpen(index);
    ASSERT_NE(pad, nullptr) << SDL_GetError();
    eng::Input input;
    window->pump(input, fx.world->screen()); // opens it
    // Frames 0 and 2 press the button and frame 1 releases it, so the expected answers are true,
    // false, true. Input closes the previous frame before each pump, as a new press is what
    // counts.
    for (int frame = 0; frame < 3; ++frame) {
        input.end_frame();
        bool down = frame % 2 == 0;
        SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, down ? 1 : 0);
        window->pump(input, fx.world->screen());
        EXPECT_EQ(input.key_went_down(eng::Key::Tap), down) << "frame " << frame;
    }
    SDL_JoystickClose(pad);
    SDL_JoystickDetachVirtual(index);
    // The hint holds for the whole process and would otherwise carry over to later tests.
    SDL_ResetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS);
}

TEST_F(RenderWindow, OrientationTurnsTheWindowAndTheScreen) {
    eng::Screen& screen = fx.world->screen();
    window->set_orientation(true, screen);
    EXPECT_EQ(screen.width, 960);
    EXPECT_EQ(screen.height, 540);
    window->set_orientation(false, screen);
    EXPECT_EQ(screen.width, 540);
    EXPECT_EQ(screen.height, 960);
}

// A tall phone's screen, turned to landscape and back, is as tall as it was, in a window or not.
TEST_F(RenderWindow, TurningBackToPortraitKeepsTheTallScreen) {
    eng::HeadlessDisplay headless(fx.world->log());
    for (eng::Display* display :
         {static_cast<eng::Display*>(window.get()), static_cast<eng::Display*>(&headless)}) {
        eng::Screen screen{540, 1169};
        // Landscape leaves the screen 540 high, so 1169 can't be recovered from it: the display
        // has to keep the portrait height it is given here.
        display->set_portrait_height(1169);
        display->set_orientation(true, screen);
        EXPECT_EQ(screen, (eng::Screen{960, 540}));
        display->set_orientation(false, screen);
        EXPECT_EQ(screen, (eng::Screen{540, 1169}));
        display->set_portrait_height(960);
    }
}

} // namespace
