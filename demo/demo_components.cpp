/*
 * Behaviour of the demonstration components, and the string names under which they are registered.
 * Each describe() ties fields and methods to names; register_demo_types() then gives each class
 * its own type name. The per-frame update() methods move or flip their object, while touches,
 * clicks and dialog answers arrive through callbacks and leave their results in the described
 * fields.
 */
#include "demo/demo_components.h"

#include "platform/engine/type_builder.h"
#include "platform/engine/world.h"
#include "platform/physics/collider.h"
#include "platform/services/camera_shaker.h"
#include "platform/services/game_services.h"
#include "platform/services/rating_prompt.h"
#include "platform/ui/overlays/alert_dialog.h"
#include "platform/ui/ui_text.h"

namespace demo {

void Slider::describe(eng::TypeBuilder<Slider>& t) {
    t.field("velocity", &Slider::velocity);
}

// start() asks for the method by the name "Blink", so that string and the one registered here must
// change together.
void TouchCounter::describe(eng::TypeBuilder<TouchCounter>& t) {
    t.field("touches", &TouchCounter::touches)
        .field("lastTag", &TouchCounter::last_tag)
        .field("blinks", &TouchCounter::blinks)
        .field("cooledDown", &TouchCounter::cooled_down)
        .field("blinkInterval", &TouchCounter::blink_interval)
        .method("Blink", &TouchCounter::blink);
}

void TapFlipper::describe(eng::TypeBuilder<TapFlipper>& t) {
    t.field("taps", &TapFlipper::taps);
}

void GalleryCounter::describe(eng::TypeBuilder<GalleryCounter>& t) {
    t.field("clicks", &GalleryCounter::clicks)
        .field("answer", &GalleryCounter::answer)
        .field("clicksText", &GalleryCounter::clicks_text)
        .field("answerText", &GalleryCounter::answer_text)
        .method("Bump", &GalleryCounter::bump)
        .method("AskQuestion", &GalleryCounter::ask_question)
        .method("ShowScores", &GalleryCounter::show_scores)
        .method("AskForRating", &GalleryCounter::ask_for_rating)
        .method("Shake", &GalleryCounter::Shake);
}

void Slider::update() {
    // Scaling by the frame's delta makes velocity units per second: {1, 0, 0} over a delta of 0.5
    // moves the object 0.5 along x.
    transform().set_position(transform().position() + velocity * world().time().delta);
}

void TouchCounter::start() {
    invoke_repeating("Blink", blink_interval, blink_interval);
}

void TouchCounter::on_trigger_enter(eng::Collider& other) {
    ++touches;
    last_tag = other.game_object().tag();
    start_routine(cool_down());
}

// The flag is false by default too, so true means that a touch has happened and a one-second wait
// after it has run out.
eng::Routine TouchCounter::cool_down() {
    cooled_down = false;
    co_await wait(1.0f);
    cooled_down = true;
}

void TapFlipper::update() {
    if (!world().input().pointer_went_down()) return;
    ++taps;
    eng::Vec3 s = transform().local_scale();
    // Only x changes sign, so a second tap undoes the first: {2, 1, 1} becomes {-2, 1, 1}, then
    // {2, 1, 1} again.
    transform().set_local_scale({-s.x, s.y, s.z});
}

void GalleryCounter::bump() {
    ++clicks;
    // The text is optional; the count goes up without one.
    if (clicks_text) clicks_text->set_text("Clicks: " + std::to_string(clicks));
}

void GalleryCounter::ask_question() {
    // The answer may come after this scene is gone: the actions hold the world, not this.
    eng::World& w = world();
    // Each action keeps its own copy of the answer string, since it runs after this function has
    // returned. If no GalleryCounter exists by then, the answer is dropped.
    auto answer = [&w](std::string what) {
        return [&w, what] {
            if (auto* c = w.find_first<GalleryCounter>()) c->answered(what);
        };
    };
    eng::DialogRequest request{
        "A QUESTION",           "Do you like snow?\n\nPick an answer, or press outside to dismiss.",
        {"YES", answer("yes")}, {"NOT REALLY", answer("not really")},
        std::nullopt,           answer("dismissed")};
    w.services().get<eng::AlertDialog>().show(std::move(request));
}

void GalleryCounter::show_scores() {
    world().services().get<eng::GameServices>().show_leaderboards();
}

void GalleryCounter::ask_for_rating() {
    world().services().get<eng::RatingPrompt>().show_now();
}

void GalleryCounter::Shake() {
    world().services().get<eng::CameraShaker>().shake_once(8, 8, 0.1f, 0.6f);
}

// Reached through whichever GalleryCounter the world finds first, which need not be the one that
// asked. A later answer replaces the earlier one.
void GalleryCounter::answered(const std::string& what) {
    answer = what;
    if (answer_text) answer_text->set_text("Answer: " + what);
}

void register_demo_types(eng::TypeRegistry& types) {
    types.add<Slider>("DemoSlider");
    types.add<TouchCounter>("DemoTouchCounter");
    types.add<TapFlipper>("DemoTapFlipper");
    types.add<GalleryCounter>("GalleryCounter");
}

} // namespace demo
