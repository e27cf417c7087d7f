#pragma once

#include "platform/engine/game_object.h"
#include "platform/ui/ui_text.h"

// The pieces of the demonstration scene, which shows the engine at work headless: a box that
// slides into another, a counter of touches, a routine and a timed call.
namespace demo {

class Slider : public eng::Component {
  public:
    eng::Vec3 velocity{1, 0, 0};
    static void describe(eng::TypeBuilder<Slider>& t);
    void update() override;
};

class TouchCounter : public eng::Component {
  public:
    int touches = 0;
    std::string last_tag;
    int blinks = 0;
    bool cooled_down = false;
    float blink_interval = 0.5f;

    static void describe(eng::TypeBuilder<TouchCounter>& t);
    void start() override;
    void on_trigger_enter(eng::Collider& other) override;
    void blink() { ++blinks; }

  private:
    eng::Routine cool_down();
};

// Flips its object's scale on every press of the primary pointer, so a script's taps show.
class TapFlipper : public eng::Component {
  public:
    int taps = 0;
    static void describe(eng::TypeBuilder<TapFlipper>& t);
    void update() override;
};

// The gallery buttons' target: counts clicks into a text, opens an alert dialog whose answer
// lands in another, and calls on the outside services.
class GalleryCounter : public eng::Component {
  public:
    int clicks = 0;
    std::string answer;
    eng::Ref<eng::UiText> clicks_text;
    eng::Ref<eng::UiText> answer_text;

    static void describe(eng::TypeBuilder<GalleryCounter>& t);
    void bump();
    void ask_question();
    // The outside services, each from a button.
    void show_scores();
    void ask_for_rating();
    void Shake();

  private:
    void answered(const std::string& what);
};

void register_demo_types(eng::TypeRegistry& types);

} // namespace demo
