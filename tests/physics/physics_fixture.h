#pragma once

#include "platform/engine/assets.h"
#include "platform/engine/scene_data.h"
#include "platform/engine/type_builder.h"
#include "platform/engine/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/register_physics.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace test {

// Counts the contact calls it hears and notes the other object's tag each time; with a
// journal, also writes "self<-other" there, which outlives the object.
class ContactCounter : public eng::Component {
  public:
    static void describe(eng::TypeBuilder<ContactCounter>&) {}
    int calls = 0;
    std::vector<std::string> tags;
    std::vector<std::string>* journal = nullptr;
    void on_trigger_enter(eng::Collider& other) override {
        ++calls;
        tags.push_back(other.game_object().tag());
        if (journal) journal->push_back(game_object().name() + "<-" + other.game_object().name());
    }
};

// On a contact, destroys or switches off its own object or the other one.
class ContactReaction : public eng::Component {
  public:
    static void describe(eng::TypeBuilder<ContactReaction>&) {}
    enum class Act { None, DestroyOther, SwitchOtherOff, DestroySelf, SwitchSelfOff };
    Act act = Act::None;
    void on_trigger_enter(eng::Collider& other) override;
};

// A World with the physics installed, one fixed step per frame, and boxes made by hand.
struct PhysicsFixture : ::testing::Test {
    eng::TypeRegistry types;
    eng::SceneLibrary scenes;
    eng::Assets assets;
    std::unique_ptr<eng::PhysicsWorld> physics = std::make_unique<eng::PhysicsWorld>();
    std::unique_ptr<eng::World> world;

    PhysicsFixture();
    ~PhysicsFixture() override;

    // A box of the given size at a world position, with a ContactCounter beside it.
    eng::Collider& box(const std::string& name, eng::Vec3 position, eng::Vec2 size = {1, 1},
                       bool trigger = true, eng::GameObject* parent = nullptr);
    static ContactCounter& counter(eng::Collider& c) {
        return *c.game_object().get_component<ContactCounter>();
    }
    static void move(eng::Collider& c, eng::Vec3 position) { c.transform().set_position(position); }
    void steps(int n); // n frames of exactly one fixed step each
};

} // namespace test
