#pragma once

namespace eng {

class World;

// A part of the platform that takes its turn at fixed points of the frame (physics, rendering,
// user interface). Each hook is optional.
class Subsystem {
  public:
    virtual ~Subsystem() = default;
    virtual void on_input(World&) {}        // step 1, after platform events are in
    virtual void on_physics_step(World&) {} // step 4, after each round of fixed-step calls
    virtual void on_visibility(World&) {}   // step 8
    virtual void on_draw(World&) {}         // step 9
    virtual void on_scene_unloaded(World&) {}
};

} // namespace eng
