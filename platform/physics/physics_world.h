#pragma once

#include "platform/engine/subsystem.h"
#include "platform/physics/box_registry.h"

#include <cstdint>
#include <memory>
#include <vector>

class b2World;

namespace eng {

class Collider;
class ContactBuffer;
class GameObject;
class World;

// The 2D physics of the scene on Box2D. Every box gets a body that follows its scene object;
// the game uses triggers only, so there is no solid response and each shape is a sensor. A
// sensor contact needs a dynamic body in the pair: a box whose object hears contacts gets a
// dynamic body with no gravity, any other box a kinematic one, so that scenery overlapping
// scenery (which no one would hear) costs nothing. A box whose object starts listening later
// becomes dynamic then, and hears the touches it is in at that moment as new ones. Bodies sleep
// while their objects stay put. A step looks only at the boxes that were moved, resized, switched
// on or off or made to listen since the last: each box says so itself. A box whose object is
// destroyed keeps its body until the object is freed at the frame's end, and none of its
// contacts is delivered meanwhile.
//
// Provide it as a service (and as the boxes' registry) and add it as a subsystem of the World
// (`install` does both) before any box wakes. It may go before the World, once no further frame
// runs: the boxes still alive are let go, and their destroy calls find no physics to leave.
class PhysicsWorld : public Subsystem, public BoxRegistry {
  public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void install(World& world);

    // One fixed step: bring every body in line with its object, step, then send the contact
    // calls of the pairs that began touching.
    void on_physics_step(World& world) override;
    void on_scene_unloaded(World& world) override;

    void attach(Collider& collider) override;
    void detach(Collider& collider) override;
    void changed(Collider& collider) override;

    size_t body_count() const { return colliders_.size(); }

  private:
    // The boxes changed since the last step, and those with a kinematic body whose object has
    // started listening, synced in the order they joined.
    void sync_changed();
    void sync(Collider& collider);
    void set_quiet(Collider& collider, bool quiet);
    // Fits the body's shape to the box's size, offset and scale; true when it changed.
    bool rebuild_shape(Collider& collider);
    void deliver_contacts();
    // Wakes the box's body for the coming step and the next; `let_sleep`, after each step,
    // puts back to sleep those whose time is over.
    void wake(Collider& collider);
    void let_sleep();

    std::unique_ptr<ContactBuffer> contacts_;
    std::unique_ptr<b2World> world_;
    std::vector<Collider*> colliders_;
    std::vector<Collider*> changed_; // to be synced at the next step
    std::vector<Collider*> syncing_; // the ones being synced, kept to make no allocation
    // The objects of the boxes with a kinematic body, which need a dynamic one once they listen.
    struct Quiet {
        Collider* collider;
        const GameObject* object;
    };
    std::vector<Quiet> quiet_;
    std::vector<Collider*> awake_; // woken, and not yet put back to sleep
    std::uint64_t steps_ = 1;      // the number of the coming step
    std::uint64_t joins_ = 0;      // the number of boxes that have joined
    bool retyped_ = false;         // a body changed type since the last step
};

} // namespace eng
