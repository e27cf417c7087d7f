/*
 * Feeds hand-made SDL events to an event translator and checks what comes out. Pointer and key
 * events change the input object, with positions turned from window points into pixels of the 540
 * x 960 screen. Minimising, quitting and new controllers come back in the returned effect. What
 * went down, went up or lost focus lasts until end_frame, while a held pointer stays held across
 * frames, so the tests call end_frame wherever the next check needs a new frame.
 */
#include "platform/render/event_translator.h"

#include <gtest/gtest.h>

namespace {

// A window of 1080 x 1000 points: the 540 x 960 screen is scaled by 1000/960 and centred, with
// bars on the left and right.
struct RenderEvents : ::testing::Test {
    eng::EventTranslator events;
    eng::Input input;
    const float scale = 1000.0f / 960.0f;
    // The scaled screen is 540 * 1.0417 = 562.5 points wide, so each bar takes (1080 - 562.5) / 2
    // = 258.75 points.
    const float bar = (1080 - 540 * scale) / 2;

    void SetUp() override {
        // The window's size is given next to the letterbox because finger positions arrive as
        // fractions of the window and must become points first.
        events.set_window(eng::Letterbox::fit({540, 960}, 1080, 1000), 1080, 1000);
    }

    // The translator and the input live as long as the test, so an event meets the state left by
    // those sent before it.
    eng::EventEffect send(SDL_Event e) { return events.apply(e, input); }
    // The event is zeroed first, so fields not set here read as 0. Positions are whole window
    // points, as SDL reports them.
    static SDL_Event mouse(Uint32 type, int x, int y, Uint32 which = 0,
                           Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        e.button.which = which;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    // x and y run from 0 to 1 across the window, bars included: (0.5, 0.5) is the point (540,
    // 500), which is the screen's centre (270, 480).
    static SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    static SDL_Event key(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        e.key.repeat = repeat;
        return e;
    }
    static SDL_Event pad(Uint32 type, Uint8 button) {
        SDL_Event e{};
        e.type = type;
        e.cbutton.button = button;
        return e;
    }
};

TEST_F(RenderEvents, MouseMapsThroughTheLetterbox) {
    struct Case {
        int x, y;
        eng::Vec2 logical;
    } cases[] = {
        {540, 500, {270, 480}},
        {int(std::lround(bar)), 0, {0, 0}},
        {int(std::lround(bar + 270 * scale)), 1000, {270, 960}},
    };
    // The tolerance of 0.6 covers rounding to whole points: the left bar ends at 258.75 but the
    // click is at 259, which lands at x = 0.25 / 1.0417 = 0.24. The release and end_frame let the
    // next row start with a new press.
    for (const Case& c : cases) {
        send(mouse(SDL_MOUSEBUTTONDOWN, c.x, c.y));
        EXPECT_TRUE(input.pointer_went_down());
        EXPECT_NEAR(input.press_position().x, c.logical.x, 0.6);
        EXPECT_NEAR(input.press_position().y, c.logical.y, 0.6);
        send(mouse(SDL_MOUSEBUTTONUP, c.x, c.y));
        EXPECT_TRUE(input.pointer_went_up());
        input.end_frame();
    }
}

// A quick double click inside one frame: every press and release kept, in order, each where the
// button moved.
TEST_F(RenderEvents, PressReleaseAndPressInOneFrameAreKeptInOrderWithTheirPositions) {
    send(mouse(SDL_MOUSEBUTTONDOWN, 540, 500));
    send(mouse(SDL_MOUSEBUTTONUP, int(std::lround(bar)), 0));
    // The mouse button is up by now, so the finger can take over as the pointer. Its y of 1.0 is
    // the window's bottom edge, which is the screen's too, as there are no bars above or below.
    send(finger(SDL_FINGERDOWN, 3, 0.5f, 1.0f));
    using Kind = eng::InputEvent::Kind;
    struct Want {
        Kind kind;
        eng::Vec2 at;
    } want[] = {{Kind::PointerDown, {270, 480}},
                {Kind::PointerUp, {0, 0}},
                {Kind::PointerDown, {270, 960}}};
    // The sizes must agree before the loop reads events by index.
    ASSERT_EQ(input.events().size(), std::size(want));
    for (size_t i = 0; i < std::size(want); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(input.events()[i].kind, want[i].kind);
        EXPECT_NEAR(input.events()[i].position.x, want[i].at.x, 0.6);
        EXPECT_NEAR(input.events()[i].position.y, want[i].at.y, 0.6);
    }
    EXPECT_TRUE(input.pointer_held());
}

TEST_F(RenderEvents, OnlyTheLeftButtonAndRealMiceCount) {
    // SDL gives this id to mouse events that it makes up from touches. The finger event reports
    // the same touch, so counting both would press twice.
    send(mouse(SDL_MOUSEBUTTONDOWN, 540, 500, SDL_TOUCH_MOUSEID));
    send(mouse(SDL_MOUSEBUTTONDOWN, 540, 500, 0, SDL_BUTTON_RIGHT));
    EXPECT_FALSE(input.pointer_went_down());
    EXPECT_FALSE(input.pointer_held());
}

TEST_F(RenderEvents, FirstFingerIsThePrimaryPointer) {
    send(finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f));
    EXPECT_TRUE(input.pointer_went_down());
    EXPECT_NEAR(input.press_position().x, 270, 0.6);
    EXPECT_NEAR(input.press_position().y, 480, 0.6);
    // Clears finger 7's press, so that a press seen below could come just from finger 8.
    input.end_frame();

    send(finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f)); // a second finger
    send(finger(SDL_FINGERUP, 8, 0.1f, 0.1f));
    EXPECT_FALSE(input.pointer_went_down());
    EXPECT_FALSE(input.pointer_went_up());
    EXPECT_TRUE(input.pointer_held());

    send(finger(SDL_FINGERUP, 7, 0.5f, 0.5f));
    EXPECT_TRUE(input.pointer_went_up());
    input.end_frame();
    send(finger(SDL_FINGERDOWN, 9, 0.5f, 0.5f));
    EXPECT_TRUE(input.pointer_went_down()) << "after the first finger lifts, the next one leads";
}

// Repeats sent while a key is held give nothing, so one press counts once. Space and the A button
// also report their release, as a key of its own.
TEST_F(RenderEvents, KeysAndControllerButtons) {
    struct Case {
        SDL_Event event;
        std::vector<eng::Key> keys;
    } cases[] = {
        {key(SDL_KEYDOWN, SDLK_SPACE), {eng::Key::Tap}},
        {key(SDL_KEYDOWN, SDLK_SPACE, 1), {}},
        {key(SDL_KEYUP, SDLK_SPACE), {eng::Key::TapRelease}},
        {key(SDL_KEYDOWN, SDLK_ESCAPE), {eng::Key::Back}},
        {key(SDL_KEYDOWN, SDLK_RETURN), {eng::Key::Enter}},
        {key(SDL_KEYDOWN, SDLK_KP_ENTER), {eng::Key::Enter}},
        {key(SDL_KEYDOWN, SDLK_RETURN, 1), {}},
        {key(SDL_KEYDOWN, SDLK_a), {}},
        {pad(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A), {eng::Key::Tap}},
        {pad(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_A), {eng::Key::TapRelease}},
        {pad(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_B), {eng::Key::Back}},
        {pad(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_X), {}},
    };
    // All four are tested for every event, so an event that sets a key beyond the expected one
    // fails as well.
    const eng::Key all[] = {eng::Key::Tap, eng::Key::TapRelease, eng::Key::Back, eng::Key::Enter};
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        send(cases[i].event);
        for (eng::Key k : all) {
            bool want =
                std::find(cases[i].keys.begin(), cases[i].keys.end(), k) != cases[i].keys.end();
            EXPECT_EQ(input.key_went_down(k), want) << int(k);
        }
        input.end_frame();
    }
}

TEST_F(RenderEvents, WindowStateAndQuit) {
    struct Case {
        Uint8 event;
        // Empty when the event says nothing about minimising, which differs from false, the answer
        // when the window is restored.
        std::optional<bool> minimised;
        bool focus_lost;
    } cases[] = {
        {SDL_WINDOWEVENT_MINIMIZED, true, true},
        {SDL_WINDOWEVENT_RESTORED, false, false},
        {SDL_WINDOWEVENT_FOCUS_LOST, std::nullopt, true},
        {SDL_WINDOWEVENT_FOCUS_GAINED, std::nullopt, false},
        {SDL_WINDOWEVENT_MOVED, std::nullopt, false},
    };
    for (const Case& c : cases) {
        // The cast makes the trace print a number; a Uint8 would be printed as a character.
        SCOPED_TRACE(int(c.event));
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = c.event;
        EXPECT_EQ(send(e).minimised, c.minimised);
        EXPECT_EQ(input.focus_lost(), c.focus_lost);
        // Without this the lost focus of the first row would still be set when the restored window
        // is checked.
        input.end_frame();
    }
    SDL_Event q{};
    q.type = SDL_QUIT;
    EXPECT_TRUE(send(q).quit);
    SDL_Event added{};
    added.type = SDL_CONTROLLERDEVICEADDED;
    // For an added controller, SDL puts the device index in this field; the effect passes it on
    // unchanged.
    added.cdevice.which = 2;
    EXPECT_EQ(send(added).controller_added, 2);
}

} // namespace
