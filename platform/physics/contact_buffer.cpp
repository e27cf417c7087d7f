#include "platform/physics/contact_buffer.h"

#include "platform/engine/game_object.h"
#include "platform/physics/collider.h"

namespace eng {

namespace {
Collider* owner(b2Fixture* fixture) {
    return reinterpret_cast<Collider*>(fixture->GetUserData().pointer);
}
} // namespace

void ContactBuffer::BeginContact(b2Contact* contact) {
    Collider* a = owner(contact->GetFixtureA());
    Collider* b = owner(contact->GetFixtureB());
    if (!a || !b) return;
    // Boxes of one object are one body of it; they never touch each other.
    if (&a->game_object() == &b->game_object()) return;
    // Every shape is a sensor, so solid pairs touch too; only a pair with a trigger reports.
    if (!a->is_trigger() && !b->is_trigger()) return;
    pairs_.push_back({a, b});
}

void ContactBuffer::forget(const Collider& collider) {
    // Marked rather than erased: the pairs may be being delivered right now.
    for (Pair& p : pairs_)
        if (p.a == &collider || p.b == &collider) p = {};
}

} // namespace eng
