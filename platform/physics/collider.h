#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/transform.h"
#include "platform/engine/type_registry.h"

#include <array>
#include <cstddef>
#include <cstdint>

class b2Body;

namespace eng {

class BoxRegistry;
class PhysicsWorld;

// An axis-aligned rectangle in world units.
struct WorldBounds {
    Vec2 min, max;
    bool overlaps(const WorldBounds& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
    }
};

// A 2D box shape on a scene object. The box follows its object: it sits at the object's world
// position plus the offset, turns with the object's rotation, and is |scale| times its size.
// When either box of a touching pair is a trigger, both objects get the contact call.
class Collider : public Component, private MoveListener {
  public:
    static constexpr const char* type_name = "BoxCollider2D";
    static constexpr Vec2 default_size{1, 1};
    static void describe(TypeBuilder<Collider>& t);

    ~Collider() override;

    // Size and offset in the object's own units, before scale.
    Vec2 size() const { return size_; }
    void set_size(Vec2 size);
    Vec2 offset() const { return offset_; }
    void set_offset(Vec2 offset);
    bool is_trigger() const { return is_trigger_; }
    void set_trigger(bool trigger) { is_trigger_ = trigger; }

    // The box as it stands in the world now, from the object's transform.
    Vec2 world_center() const;
    Vec2 world_size() const;
    WorldBounds world_bounds() const;
    // The turned box's corners in the world, going round.
    std::array<Vec2, 4> world_corners() const;

    void awake() override;
    void on_enable() override;
    void on_disable() override;
    void on_destroy() override;

  private:
    friend class PhysicsWorld;
    void detach();
    void on_moved() override;
    // Asks the physics world to bring the body in line at its next step.
    void changed();

    Vec2 size_ = default_size;
    Vec2 offset_;
    bool is_trigger_ = false;

    // Set while the PhysicsWorld keeps a body for this box.
    BoxRegistry* physics_ = nullptr;
    b2Body* body_ = nullptr;
    Vec2 built_half_extents_;
    Vec2 built_center_;
    // The transform's version, size and offset the body was last brought in line with.
    std::uint64_t synced_version_ = 0;
    Vec2 synced_size_;
    Vec2 synced_offset_;
    std::uint64_t woken_at_ = 0; // the physics step it was last woken for
    bool kept_awake_ = false;    // listed by the physics world until it may sleep again
    bool changed_ = false;       // listed by the physics world to be synced at its next step
    std::uint64_t joined_ = 0; // when it joined the physics world: bodies are synced in this order
    // Where it stands in the physics world's lists, whose order does not matter; the second
    // is for a box with a kinematic body, looked at each step for its object starting to listen.
    static constexpr size_t unlisted = SIZE_MAX;
    size_t slot_ = unlisted;
    size_t quiet_slot_ = unlisted;
};

} // namespace eng
