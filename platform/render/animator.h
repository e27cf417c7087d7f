#pragma once

#include "platform/engine/calls.h"
#include "platform/engine/component.h"
#include "platform/engine/type_registry.h"

#include <vector>

namespace eng {

struct Sprite;

// Plays `frames` on the SpriteRenderer of its own object at `framesPerSecond` of game time. It
// does nothing while switched off, and starts again from the first frame each time it is switched
// on. A non-looping animation holds its last frame and calls `onFinished` once.
class Animator : public Component {
  public:
    std::vector<const Sprite*> frames;
    float framesPerSecond = 12;
    bool loop = true;
    CallList onFinished;

    static void describe(TypeBuilder<Animator>& t);

    void on_enable() override;
    void update() override;

    int current_frame() const { return frame_; }
    bool finished() const { return finished_; }

  private:
    void show(int frame);

    double elapsed_ = 0;
    int frame_ = 0;
    bool finished_ = false;
};

} // namespace eng
