/*
 * Turns accumulated game time into a frame index and puts that frame's sprite on the object's
 * renderer. Enabling resets the clock and shows frame 0; each update then recomputes the index
 * from the total elapsed time, so a slow frame skips pictures instead of delaying them.
 */
#include "platform/render/animator.h"

#include "platform/engine/game_object.h"
#include "platform/engine/type_builder.h"
#include "platform/engine/world.h"
#include "platform/render/sprite_renderer.h"

#include <cmath>

namespace eng {

void Animator::describe(TypeBuilder<Animator>& t) {
    t.field("frames", &Animator::frames)
        .field("framesPerSecond", &Animator::framesPerSecond)
        .field("loop", &Animator::loop)
        .field("onFinished", &Animator::onFinished);
}

void Animator::on_enable() {
    elapsed_ = 0;
    finished_ = false;
    show(0);
}

void Animator::update() {
    if (frames.empty() || framesPerSecond <= 0 || finished_) return;
    elapsed_ += world().time().delta;
    auto count = static_cast<long long>(frames.size());
    // A hair of slack so that frame times adding up to a whole frame count as one.
    auto index = static_cast<long long>(std::floor(elapsed_ * framesPerSecond + 1e-6));
    if (loop) {
        // With 4 frames at 12 per second, 0.5 s gives index 6, which wraps to frame 2.
        show(static_cast<int>(index % count));
        return;
    }
    if (index < count) {
        show(static_cast<int>(index));
        return;
    }
    show(static_cast<int>(count - 1));
    // Set before the call, so a handler that re-enables this animator keeps the reset made by
    // on_enable.
    finished_ = true;
    onFinished.invoke();
}

void Animator::show(int frame) {
    frame_ = frame;
    if (frames.empty()) return;
    if (auto* r = game_object().get_component<SpriteRenderer>()) r->sprite = frames[frame];
}

} // namespace eng
