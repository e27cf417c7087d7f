#pragma once

namespace eng {

class Collider;

// What a box tells the physics that keeps its body: when it joins, leaves, or no longer matches
// its body. A box knows only this, so the physics and its boxes do not include each other.
class BoxRegistry {
  public:
    // Boxes join when they wake and leave when they are destroyed.
    virtual void attach(Collider& collider) = 0;
    virtual void detach(Collider& collider) = 0;
    // The box may no longer match its body: it is synced at the next step.
    virtual void changed(Collider& collider) = 0;

  protected:
    ~BoxRegistry() = default;
};

} // namespace eng
