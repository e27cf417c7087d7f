#pragma once

#include <box2d/box2d.h>
#include <vector>

namespace eng {

class Collider;

// Gathers the pairs of boxes that begin touching during a Box2D step, to be acted on after it:
// nothing may change the Box2D world inside its own callback.
class ContactBuffer : public b2ContactListener {
  public:
    struct Pair {
        Collider* a = nullptr;
        Collider* b = nullptr;
    };

    void BeginContact(b2Contact* contact) override;

    size_t size() const { return pairs_.size(); }
    // Null halves mark a pair whose box went away after it was gathered.
    const Pair& operator[](size_t i) const { return pairs_[i]; }
    void forget(const Collider& collider);
    void clear() { pairs_.clear(); }

  private:
    std::vector<Pair> pairs_;
};

} // namespace eng
