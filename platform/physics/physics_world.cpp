#include "platform/physics/physics_world.h"

#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/contact_buffer.h"

#include <algorithm>
#include <box2d/box2d.h>
#include <cmath>
#include <cstdint>
#include <utility>

namespace eng {

namespace {

constexpr int velocity_iterations = 8;
constexpr int position_iterations = 3;
// Box2D cannot take a box with no area; a box of size zero becomes a speck.
constexpr float min_half_extent = 0.0005f;

bool in_play(const Collider& c) {
    const GameObject& o = c.game_object();
    return c.enabled() && o.active_in_hierarchy() && !o.destroyed();
}

// Box2D cannot place a body at an infinite or undefined spot; such a box sits out.
bool placeable(const Collider& c) {
    const Transform& tf = c.transform();
    Vec3 p = tf.position();
    Vec2 centre = c.world_center();
    Vec2 size = c.world_size();
    for (float v : {p.x, p.y, tf.rotation(), centre.x, centre.y, size.x, size.y})
        if (!std::isfinite(v)) return false;
    return true;
}

// Every component of the receiver's object hears of the contact, switched on or not, so a
// handler may switch things on in response.
void send_contact(const Collider& receiver, Collider& other) {
    const GameObject& o = receiver.game_object();
    size_t n = o.components().size(); // a component added by a handler missed this contact
    for (size_t i = 0; i < n && i < o.components().size(); ++i)
        o.components()[i]->on_trigger_enter(other);
}

} // namespace

PhysicsWorld::PhysicsWorld()
    : contacts_(std::make_unique<ContactBuffer>()),
      world_(std::make_unique<b2World>(b2Vec2(0.0f, 0.0f))) {
    world_->SetContactListener(contacts_.get());
    // Nothing moves by physics and every shape is a sensor: there are no forces to clear and no
    // impacts to find between steps, only two more walks over every body each step.
    world_->SetContinuousPhysics(false);
    world_->SetAutoClearForces(false);
}

PhysicsWorld::~PhysicsWorld() {
    // The bodies go with the Box2D world; the boxes that outlive it just forget them.
    for (Collider* c : colliders_) {
        c->transform().remove_move_listener(*c);
        c->physics_ = nullptr;
        c->body_ = nullptr;
        c->kept_awake_ = false;
        c->changed_ = false;
        c->slot_ = c->quiet_slot_ = Collider::unlisted;
    }
}

void PhysicsWorld::install(World& world) {
    world.services().provide<PhysicsWorld>(this);
    world.services().provide<BoxRegistry>(this);
    world.add_subsystem(*this);
}

void PhysicsWorld::attach(Collider& collider) {
    if (collider.physics_ == this) return;
    if (collider.physics_) collider.physics_->detach(collider);
    collider.physics_ = this;
    collider.joined_ = ++joins_;
    collider.slot_ = colliders_.size();
    colliders_.push_back(&collider);
    collider.transform().add_move_listener(collider);
    changed(collider);
}

void PhysicsWorld::detach(Collider& collider) {
    if (collider.physics_ != this) return;
    contacts_->forget(collider);
    if (std::exchange(collider.kept_awake_, false)) std::erase(awake_, &collider);
    if (std::exchange(collider.changed_, false)) std::erase(changed_, &collider);
    set_quiet(collider, false);
    if (collider.body_) world_->DestroyBody(collider.body_);
    collider.body_ = nullptr;
    collider.transform().remove_move_listener(collider);
    collider.physics_ = nullptr;
    // Moved from the end into the gap: many boxes go in the frame that frees a slope segment.
    colliders_[collider.slot_] = colliders_.back();
    colliders_[collider.slot_]->slot_ = collider.slot_;
    colliders_.pop_back();
    collider.slot_ = Collider::unlisted;
}

void PhysicsWorld::changed(Collider& collider) {
    if (collider.physics_ != this || std::exchange(collider.changed_, true)) return;
    changed_.push_back(&collider);
}

void PhysicsWorld::on_physics_step(World&) {
    sync_changed();
    // Nothing moves by physics, so a step of no time finds and tests the same contacts and skips
    // the solver: its walks over every body and its clock reads for each awake one. A body that
    // changed type is the exception: Box2D finds its new pairs only at the solver's end.
    float dt = std::exchange(retyped_, false) ? Time::fixed_step : 0.0f;
    world_->Step(dt, velocity_iterations, position_iterations);
    let_sleep();
    ++steps_;
    deliver_contacts();
    contacts_->clear();
}

void PhysicsWorld::on_scene_unloaded(World&) {
    contacts_->clear();
}

void PhysicsWorld::sync_changed() {
    // A component that hears contacts can be added to an object but never taken away, so only a
    // kinematic body can fall behind its object; nothing tells its box, so those are looked at.
    for (const Quiet& q : quiet_)
        if (q.object->hears_contacts()) changed(*q.collider);
    // Box2D's contacts come out in an order that follows the order its bodies were changed in.
    syncing_.swap(changed_);
    std::sort(syncing_.begin(), syncing_.end(),
              [](const Collider* a, const Collider* b) { return a->joined_ < b->joined_; });
    for (Collider* c : syncing_) {
        c->changed_ = false;
        sync(*c);
    }
    syncing_.clear();
}

void PhysicsWorld::set_quiet(Collider& c, bool quiet) {
    if ((c.quiet_slot_ != Collider::unlisted) == quiet) return;
    if (quiet) {
        c.quiet_slot_ = quiet_.size();
        quiet_.push_back({&c, &c.game_object()});
        return;
    }
    quiet_[c.quiet_slot_] = quiet_.back();
    quiet_[c.quiet_slot_].collider->quiet_slot_ = c.quiet_slot_;
    quiet_.pop_back();
    c.quiet_slot_ = Collider::unlisted;
}

void PhysicsWorld::sync(Collider& c) {
    bool playing = in_play(c);
    // Nothing moved, resized or started listening since the last step: the body stands as it is.
    std::uint64_t version = playing ? c.transform().version() : 0;
    if (playing && c.body_ && c.body_->IsEnabled() && version == c.synced_version_ &&
        c.size_ == c.synced_size_ && c.offset_ == c.synced_offset_ &&
        c.game_object().hears_contacts() == (c.body_->GetType() == b2_dynamicBody))
        return;
    if (!playing || !placeable(c)) {
        // A body switched off loses its contacts; switched on again, it touches anew.
        if (c.body_ && c.body_->IsEnabled()) c.body_->SetEnabled(false);
        return;
    }
    c.synced_version_ = version;
    c.synced_size_ = c.size_;
    c.synced_offset_ = c.offset_;
    // A touch is reported only when one body of the pair is dynamic, and only a box whose object
    // hears contacts needs to hear of one: two boxes of which neither listens are never tested.
    b2BodyType type = c.game_object().hears_contacts() ? b2_dynamicBody : b2_kinematicBody;
    if (c.body_ && c.body_->GetType() != type) {
        c.body_->SetType(type);
        retyped_ = true;
        wake(c);
    }
    if (!c.body_) {
        b2BodyDef def;
        def.type = type;
        def.gravityScale = 0.0f;
        // A box left alone falls asleep and costs the step nothing. A pair of sleepers is not
        // tested for contact, but neither of them has moved; every move wakes the body moved.
        def.allowSleep = true;
        def.enabled = false;
        c.body_ = world_->CreateBody(&def);
    }
    set_quiet(c, type == b2_kinematicBody);
    bool reshaped = rebuild_shape(c);

    const Transform& tf = c.transform();
    Vec3 p = tf.position();
    b2Vec2 position(p.x, p.y);
    float angle = deg_to_rad(tf.rotation());
    // Moving the body also refits its shape into the broad phase after a reshape.
    if (reshaped || c.body_->GetPosition() != position || c.body_->GetAngle() != angle) {
        c.body_->SetTransform(position, angle);
        wake(c);
    }

    if (!c.body_->IsEnabled()) {
        c.body_->SetEnabled(true);
        wake(c);
    }
}

void PhysicsWorld::wake(Collider& c) {
    c.body_->SetAwake(true);
    c.woken_at_ = steps_;
    if (!std::exchange(c.kept_awake_, true)) awake_.push_back(&c);
}

// Nothing here moves by physics, so a body needs to be awake only while its contacts are being
// tested after it was woken: in the step it was woken for, and in the next, which tests the
// contacts Box2D finds at the end of a step (those of a body that changed type). Left to
// itself, Box2D would solve each woken body for half a second more before letting it sleep.
void PhysicsWorld::let_sleep() {
    std::erase_if(awake_, [this](Collider* c) {
        if (c->woken_at_ == steps_) return false;
        c->body_->SetAwake(false);
        c->kept_awake_ = false;
        return true;
    });
}

bool PhysicsWorld::rebuild_shape(Collider& c) {
    Vec3 scale = c.transform().lossy_scale();
    Vec2 size = c.world_size();
    Vec2 half{std::max(0.5f * size.x, min_half_extent), std::max(0.5f * size.y, min_half_extent)};
    Vec2 center{c.offset_.x * scale.x, c.offset_.y * scale.y};
    b2Fixture* fixture = c.body_->GetFixtureList();
    if (fixture && half == c.built_half_extents_ && center == c.built_center_) return false;

    c.built_half_extents_ = half;
    c.built_center_ = center;
    if (fixture) {
        // Reshaped in place, so a pair that goes on touching is not reported again.
        auto* box = static_cast<b2PolygonShape*>(fixture->GetShape());
        box->SetAsBox(half.x, half.y, b2Vec2(center.x, center.y), 0.0f);
        box->m_radius = 0.0f;
        return true;
    }
    b2PolygonShape box;
    box.SetAsBox(half.x, half.y, b2Vec2(center.x, center.y), 0.0f);
    box.m_radius = 0.0f; // no skin: boxes touch when they overlap, not when they come near
    b2FixtureDef def;
    def.shape = &box;
    def.isSensor = true;
    def.density = 0.0f;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    c.body_->CreateFixture(&def);
    return true;
}

void PhysicsWorld::deliver_contacts() {
    // By index and re-read each time: a handler may destroy or switch off what a later pair
    // holds, and that pair is then skipped.
    for (size_t i = 0; i < contacts_->size(); ++i) {
        ContactBuffer::Pair pair = (*contacts_)[i];
        if (!pair.a || !pair.b) continue;
        if (!in_play(*pair.a) || !in_play(*pair.b)) continue;
        send_contact(*pair.a, *pair.b);
        send_contact(*pair.b, *pair.a);
    }
}

} // namespace eng
