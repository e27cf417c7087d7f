#pragma once

#include "platform/engine/math.h"

#include <array>
#include <cstdint>
#include <vector>

namespace eng {

class GameObject;

// Told when a transform's world placement goes stale: once, and again only after the placement
// has been read since, so a listener that reads it whenever it is told misses no move.
class MoveListener {
  public:
    virtual void on_moved() = 0;

  protected:
    ~MoveListener() = default;
};

// Placement of a scene object: local position, rotation about the view axis and scale, relative
// to the parent object's transform. World rotation is the sum of the rotations up the chain;
// world position goes through the parents' full affine maps, scale included.
class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    GameObject& game_object() const { return owner_; }
    Transform* parent() const;

    Vec3 local_position() const { return local_position_; }
    void set_local_position(const Vec3& p) {
        local_position_ = p;
        moved();
    }
    float local_rotation() const { return local_rotation_; }
    void set_local_rotation(float degrees) {
        local_rotation_ = degrees;
        moved();
    }
    Vec3 local_scale() const { return local_scale_; }
    void set_local_scale(const Vec3& s) {
        local_scale_ = s;
        moved();
    }

    Vec3 position() const;
    void set_position(const Vec3& world);
    float rotation() const;
    void set_rotation(float world_degrees);
    Vec3 lossy_scale() const;
    // Local +x in world space, unaffected by scale.
    Vec3 right() const;

    Affine local_matrix() const {
        return Affine::make(local_position_, local_rotation_, local_scale_);
    }
    // Kept from one read to the next until this transform or one above it changes.
    const Affine& world_matrix() const;
    // Rises each time the world placement is made again after a change, so a reader that kept
    // the number knows whether anything moved since.
    std::uint64_t version() const {
        world_matrix();
        return version_;
    }
    // This transform and every one below it have moved: their world matrices are made again
    // when next read. (The object's parent changing counts as a move.)
    void moved();
    void add_move_listener(MoveListener& listener);
    void remove_move_listener(MoveListener& listener);

  private:
    GameObject& owner_;
    Vec3 local_position_;
    float local_rotation_ = 0;
    Vec3 local_scale_{1, 1, 1};
    // A stale matrix's children are stale too, so marking can stop at one already stale. The
    // world rotation and scale are kept with the matrix, made by the same sums up the chain.
    mutable Affine world_;
    mutable float world_rotation_ = 0;
    mutable Vec3 world_scale_{1, 1, 1};
    mutable std::uint64_t version_ = 0;
    mutable bool stale_ = true;
    // Most objects have one or two (a sprite, a box), kept without an allocation.
    std::array<MoveListener*, 2> few_listeners_{};
    std::vector<MoveListener*> more_listeners_;
};

} // namespace eng
