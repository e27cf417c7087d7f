#pragma once

#include "platform/engine/game_object.h"
#include "platform/ui/ui_text.h"

// The pieces of the demonstration scene, which shows the engine at work headless: a box that
// slides into another, a counter of touches, a routine and a timed call.
namespace demo {

class Slider : public eng::Component {
  public:
    eng::Vec3 velocity{1, 0, 0};
    static void describe(eng::TypeBuilder<Slider>& t) { t.field("velocity", &Slider::velocity); }
    void update() override;
};

class TouchCounter : public eng::Component {
  public:
    int touches = 0;
    std::string lastTag;
    int blinks = 0;
    bool cooledDown = false;
    float blinkInterval = 0.5f;

    static void describe(eng::TypeBuilder<TouchCounter>& t) {
        t.field("touches", &TouchCounter::touches)
            .field("lastTag", &TouchCounter::lastTag)
            .field("blinks", &TouchCounter::blinks)
            .field("cooledDown", &TouchCounter::cooledDown)
            .field("blinkInterval", &TouchCounter::blinkInterval)
            .method("Blink", &TouchCounter::Blink);
    }
    void start() override;
    void on_trigger_enter(eng::Collider& other) override;
    void Blink() { ++blinks; }

  private:
    eng::Routine cool_down();
};

// Flips its object's scale on every press of the primary pointer, so a script's taps show.
class TapFlipper : public eng::Component {
  public:
    int taps = 0;
    static void describe(eng::TypeBuilder<TapFlipper>& t) { t.field("taps", &TapFlipper::taps); }
    void update() override;
};

// The gallery buttons' target: counts clicks into a text, opens an alert dialog whose answer
// lands in another, and calls on the outside services.
class GalleryCounter : public eng::Component {
  public:
    int clicks = 0;
    std::string answer;
    eng::Ref<eng::UiText> clicksText;
    eng::Ref<eng::UiText> answerText;

    static void describe(eng::TypeBuilder<GalleryCounter>& t) {
        t.field("clicks", &GalleryCounter::clicks)
            .field("answer", &GalleryCounter::answer)
            .field("clicksText", &GalleryCounter::clicksText)
            .field("answerText", &GalleryCounter::answerText)
            .method("Bump", &GalleryCounter::Bump)
            .method("AskQuestion", &GalleryCounter::AskQuestion)
            .method("ShowScores", &GalleryCounter::ShowScores)
            .method("AskForRating", &GalleryCounter::AskForRating)
            .method("Shake", &GalleryCounter::Shake);
    }
    void Bump();
    void AskQuestion();
    // The outside services, each from a button.
    void ShowScores();
    void AskForRating();
    void Shake();

  private:
    void answered(const std::string& what);
};

void register_demo_types(eng::TypeRegistry& types);

} // namespace demo
