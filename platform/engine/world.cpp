#include "platform/engine/world.h"

#include "platform/engine/blueprint.h"
#include "platform/engine/scene_data.h"
#include "platform/engine/subsystem.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace eng {

namespace {

template <class Fn> void for_each_component(GameObject& o, Fn fn) {
    // By index: a call may add components to the object.
    for (size_t i = 0; i < o.components().size(); ++i)
        fn(*o.components()[i]);
}

} // namespace

World::World(const TypeRegistry& types, const SceneLibrary& scenes, const Assets& assets)
    : types_(types), scenes_(scenes), assets_(assets), own_log_(std::make_unique<Log>()),
      log_(*own_log_) {}

World::World(const TypeRegistry& types, const SceneLibrary& scenes, const Assets& assets, Log& log)
    : types_(types), scenes_(scenes), assets_(assets), log_(log) {}

World::~World() {
    // Done while the lists and the scheduler still exist, because the disable and destroy calls
    // sent here go through them.
    unload_scene();
}

GameObject& World::create_object(std::string name, GameObject* parent) {
    auto obj = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& o = *obj;
    // A single object has no batch to wait for. The flag also tells flush_destroyed that destroy
    // calls are still owed.
    o.placed_ = true;
    made_this_frame_.push_back(std::move(obj));
    if (parent) {
        o.parent_ = parent;
        parent->children_.push_back(&o);
    }
    o.refresh_active_in_hierarchy(true);
    return o;
}

std::vector<GameObject*> World::build(const SceneData& data, GameObject* parent, bool as_new) {
    // A file its library never checked (one made by hand) is decoded for this copy alone.
    Blueprint unchecked;
    if (!data.blueprint) unchecked = make_blueprint(data, types_, scenes_, assets_);
    const Blueprint& plan = data.blueprint ? *data.blueprint : unchecked;
    std::vector<GameObject*> made;
    made.reserve(data.objects.size());
    auto& into = as_new ? made_this_frame_ : objects_;
    into.reserve(into.size() + data.objects.size());
    for (size_t i = 0; i < data.objects.size(); ++i) {
        const ObjectData& od = data.objects[i];
        const ObjectBlueprint& ob = plan.objects[i];
        auto obj = std::make_unique<GameObject>(*this, od.name);
        GameObject& o = *obj;
        o.tag_ = od.tag;
        o.active_self_ = od.active;
        o.parent_ = ob.parent < 0 ? parent : made[static_cast<size_t>(ob.parent)];
        if (o.parent_) o.parent_->children_.push_back(&o);
        o.transform_.set_local_position(od.position);
        o.transform_.set_local_rotation(od.rotation);
        o.transform_.set_local_scale(od.scale);
        o.joined_ = !as_new;
        o.children_.reserve(ob.children);
        o.components_.reserve(ob.components.size());
        for (const ComponentBlueprint& cb : ob.components) {
            Component& c = o.attach(cb.type->make(), *cb.type);
            c.enabled_ = cb.enabled;
            offer_component(c);
        }
        made.push_back(&o);
        into.push_back(std::move(obj));
    }
    // Once every object is there, so that a reference may name any object of the batch.
    for (size_t i = 0; i < made.size(); ++i) {
        const auto& components = plan.objects[i].components;
        for (size_t k = 0; k < components.size(); ++k)
            for (const FieldSetter& set : components[k].fields)
                set(*made[i]->components_[k], made);
    }
    return made;
}

// The template needs at least one object, with the root first. Position and rotation are in world
// space even under a parent, and are set before place() so that awake already sees them.
GameObject& World::instantiate(const SceneData& tmpl, const Vec3& position, float rotation,
                               GameObject* parent) {
    std::vector<GameObject*> made = build(tmpl, parent, true);
    GameObject& root = *made.front();
    root.transform().set_position(position);
    root.transform().set_rotation(rotation);
    place(made);
    return root;
}

// Marks the object and everything below it. The memory stays until flush_destroyed, so code still
// running on the object can finish; a second call does nothing.
void World::destroy(GameObject& object) {
    if (object.destroyed_) return;
    object.destroyed_ = true;
    slots_.mark_dying(object.id_);
    any_destroyed_ = true;
    for (GameObject* child : object.children_)
        destroy(*child);
}

Ref<Component> World::instance(std::type_index type) const {
    auto it = instances_.find(type);
    return it == instances_.end() ? Ref<Component>() : it->second;
}

void World::set_instance(std::type_index type, Ref<Component> instance) {
    instances_[type] = instance;
}

void World::offer_component(Component& component) {
    GameObject& o = component.game_object();
    if (component.type().hears_contacts) o.hears_contacts_ = true;
    // Which lists take a component type is asked at the first component of that type and kept, so
    // later ones go straight to their lists.
    auto [taking, fresh] = lists_taking_.try_emplace(&component.type());
    if (fresh)
        for (auto& [type, list] : lists_)
            if (list->takes(component.type())) taking->second.push_back(list.get());
    for (AnyComponentList* list : taking->second)
        list->add(component, o.scene_order());
    if (o.joined_) list_calls(component);
}

void World::list_calls(Component& c) {
    if (c.type().updates) updating_.add(c);
    if (c.type().late_updates) late_updating_.add(c);
    if (c.type().fixed_updates) fixed_updating_.add(c);
}

// Lists the components gathered before joining; offer_component lists those added afterwards, so
// each is listed once.
void World::join(GameObject& o) {
    o.joined_ = true;
    for (auto& c : o.components_)
        list_calls(*c);
}

void World::send_activation(GameObject& object, bool active) {
    for_each_component(object, [&](Component& c) {
        if (active) {
            attach_lifecycle(c, object);
        } else {
            send_disable(c);
            scheduler_.end_owned_by(c, false);
        }
    });
}

// A component may be reached twice in one switch-on (an object switched on, or a component
// added, by an earlier object of the same activation pass): the on-enable it has had stands.
void World::attach_lifecycle(Component& c, GameObject& object) {
    // Tested for each component, and again after awake, because an earlier call may have switched
    // the object off.
    if (!object.active_in_hierarchy()) return;
    if (!c.awoken_) {
        // Set before the call, so that an awake which leads back here is not run twice. A disabled
        // component gets awake too, but its on-enable and start wait until it is enabled.
        c.awoken_ = true;
        awaiting_set_up_.add(c);
        c.awake();
    }
    if (c.enabled_ && object.active_in_hierarchy() && !c.enable_sent_) {
        c.enable_sent_ = true;
        c.on_enable();
    }
}

void World::send_disable(Component& c) {
    // on_disable answers an on_enable that was sent, and clearing the flag first keeps a nested
    // switch-off from sending it again.
    if (!std::exchange(c.enable_sent_, false)) return;
    c.on_disable();
}

// The caller must have stored the new enabled state already, since attach_lifecycle reads it. On
// an inactive object nothing is sent; its next activation goes by the stored state.
void World::send_enabled(Component& c, bool enabled) {
    GameObject& o = c.game_object();
    if (!o.active_in_hierarchy()) return;
    if (enabled)
        attach_lifecycle(c, o);
    else
        send_disable(c);
}

bool World::path_matches(const GameObject& o, std::string_view path) const {
    // "Door" matches an object of that name at any depth, while "House/Door" is compared with the
    // whole path.
    if (path.find('/') == std::string_view::npos) return o.name() == path;
    return o.path() == path;
}

GameObject* World::find(std::string_view name_or_path) const {
    GameObject* found = nullptr;
    for_each_live([&](GameObject& o) {
        if (o.active_in_hierarchy() && path_matches(o, name_or_path)) found = &o;
        // Returning false ends the walk, so the first match wins.
        return found == nullptr;
    });
    return found;
}

// Unlike find(), this also finds objects that are switched off.
GameObject* World::find_any(std::string_view name_or_path) const {
    GameObject* found = nullptr;
    for_each_live([&](GameObject& o) {
        if (path_matches(o, name_or_path)) found = &o;
        return found == nullptr;
    });
    return found;
}

GameObject* World::find_with_tag(std::string_view tag) const {
    GameObject* found = nullptr;
    for_each_live([&](GameObject& o) {
        if (o.active_in_hierarchy() && o.tag() == tag) found = &o;
        return found == nullptr;
    });
    return found;
}

std::vector<GameObject*> World::objects() const {
    std::vector<GameObject*> out;
    for_each_live([&](GameObject& o) {
        out.push_back(&o);
        return true;
    });
    return out;
}

void World::unload_scene() {
    for (auto& o : objects_)
        destroy(*o);
    for (auto& o : made_this_frame_)
        destroy(*o);
    flush_destroyed();
}

// Loads at once and runs the set-up too, without waiting for the next frame.
void World::open_scene(int index) {
    pending_scene_ = index;
    load_pending_scene();
    run_set_up();
}

void World::load_pending_scene() {
    int index = *pending_scene_;
    pending_scene_.reset();
    const SceneData* data = scenes_.scene(index);
    if (!data) {
        log_.error("there is no scene " + std::to_string(index));
        return;
    }
    unload_scene();
    for (Subsystem* s : subsystems_)
        s->on_scene_unloaded(*this);
    scene_index_ = index;
    // Its physics steps start on its own first frame, whatever the last scene's frames left over:
    // a replay of it, which starts in a fresh world, then steps as it did.
    fixed_accumulator_ = 0;
    place(build(*data, nullptr, false));
}

void World::place(const std::vector<GameObject*>& made) {
    for (GameObject* o : made)
        o->placed_ = true;
    // Active states are settled for the whole batch before the first awake, which may look up
    // other objects in it.
    for (GameObject* o : made)
        o->refresh_active_in_hierarchy(false);
    // First activation and on-enable of every object of the batch, in file order, before any
    // of them gets its set-up.
    for (GameObject* o : made)
        if (o->active_in_hierarchy() && !o->destroyed()) send_activation(*o, true);
}

void World::run_set_up() {
    // Objects made by these set-ups wait for the next frame's.
    std::uint64_t made_before = next_scene_order_;
    // Stands for "no object reached yet".
    std::uint64_t reached = std::numeric_limits<std::uint64_t>::max();
    bool passed_over = false;
    awaiting_set_up_.walk(
        [&](Component& c) {
            GameObject& o = c.game_object();
            // An object is judged once, when the walk comes to it; then each of its components
            // only needs it to be still active.
            if (o.scene_order() != reached) {
                reached = o.scene_order();
                // If the first component's start destroys the object, its second is still started;
                // if it switches the object off, the second is not.
                passed_over = o.destroyed() || !o.active_in_hierarchy();
            }
            if (passed_over || !c.enabled_ || !o.active_in_hierarchy()) return;
            c.started_ = true;
            c.start();
        },
        made_before);
    // Components passed over above stay listed and are tried again next frame.
    awaiting_set_up_.drop_if([](const Component& c) { return c.started_; });
}

// The components of `list` that are switched on, in scene order.
template <class Call> static void run_pass(SceneOrderList& list, Call call) {
    // State is tested just before each call, so a component switched off or destroyed earlier in
    // the pass is skipped.
    list.walk([&](Component& c) {
        const GameObject& o = c.game_object();
        if (c.enabled() && o.active_in_hierarchy() && !o.destroyed()) call(c);
    });
}

// Turns frame time into whole physics steps and carries the rest over: 0.05 s gives two steps of
// 0.02 and leaves 0.01 for the next frame.
void World::run_fixed_steps() {
    fixed_accumulator_ += time_.delta;
    int steps = 0;
    // A hair of slack so that float frame times that add up to a step count as one.
    while (fixed_accumulator_ + 1e-6f >= Time::fixed_step && steps < Time::max_fixed_steps) {
        run_pass(fixed_updating_, [](Component& c) {
            if (c.started_) c.fixed_update();
        });
        for (Subsystem* s : subsystems_)
            s->on_physics_step(*this);
        fixed_accumulator_ -= Time::fixed_step;
        ++steps;
    }
    // After a full five steps at most one step of backlog is kept: 0.3 s of scaled time uses 0.1,
    // and the remaining 0.2 is cut to 0.02.
    if (steps == Time::max_fixed_steps)
        fixed_accumulator_ = std::min(fixed_accumulator_, Time::fixed_step);
    // The slack can let a step take slightly more than was there, leaving a tiny negative rest.
    fixed_accumulator_ = std::max(fixed_accumulator_, 0.0f);
}

void World::frame(float real_delta) {
    for (Subsystem* s : subsystems_)
        s->on_input(*this);
    // After the input: a pause pressed in this frame already holds this frame still.
    time_.unscaled_delta = std::clamp(real_delta, 0.0f, Time::max_real_delta);
    time_.delta = time_.unscaled_delta * time_.scale;
    time_.clock += time_.delta;
    time_.real_clock += time_.unscaled_delta;

    if (pending_scene_) {
        // This frame's input went to the scene being left: the new one starts with none, and
        // with no press held over from the old one, as a replay of it starts.
        input_ = Input{};
        load_pending_scene();
    }
    run_set_up();
    run_fixed_steps();
    run_pass(updating_, [](Component& c) {
        if (c.started_) c.update();
    });
    scheduler_.run_due();
    run_pass(late_updating_, [](Component& c) {
        if (c.started_) c.late_update();
    });
    for (Subsystem* s : subsystems_)
        s->on_visibility(*this);
    for (Subsystem* s : subsystems_)
        s->on_draw(*this);

    flush_destroyed();
    for (auto& o : made_this_frame_) {
        join(*o);
        objects_.push_back(std::move(o));
    }
    made_this_frame_.clear();
    input_.end_frame();
    ++time_.frame;
}

void World::destroy_now(GameObject& o) {
    for_each_component(o, [&](Component& c) {
        // A component that never had awake gets neither call, but whatever the scheduler holds for
        // it is ended all the same.
        if (c.awoken_) {
            send_disable(c);
            c.on_destroy();
        }
        scheduler_.end_owned_by(c, true);
    });
}

// True between an object's destroy calls and its removal. One destroyed but still placed has its
// calls to come and must stay listed.
bool World::being_freed(const Component& c) {
    const GameObject& o = c.game_object();
    return o.destroyed() && !o.placed_;
}

void World::flush_destroyed() {
    // Destroy calls may destroy more objects; go on until none is left.
    while (any_destroyed_) {
        // Cleared before gathering, so a destroy made during the calls below sets it again and
        // brings another round.
        any_destroyed_ = false;
        // Gathered first, because the destroy calls may create objects and so grow the lists being
        // searched.
        std::vector<GameObject*> doomed;
        for (auto* list : {&objects_, &made_this_frame_})
            for (auto& o : *list)
                if (o->destroyed() && o->placed_) doomed.push_back(o.get());
        for (GameObject* o : doomed) {
            o->placed_ = false; // sent its destroy calls
            destroy_now(*o);
        }
        // Unlinked once all the calls are sent, so on_destroy can still reach parent and children.
        // A parent that is itself destroyed needs no unlinking.
        for (GameObject* o : doomed) {
            if (o->parent_ && !o->parent_->destroyed()) std::erase(o->parent_->children_, o);
            o->active_in_hierarchy_ = false;
        }
        // The lists hold plain pointers, so they must let go before the objects are freed below.
        for (auto& [type, list] : lists_)
            list->drop_if(&being_freed);
        for (SceneOrderList* list :
             {&updating_, &late_updating_, &fixed_updating_, &awaiting_set_up_})
            list->drop_if(&being_freed);
        for (auto* list : {&objects_, &made_this_frame_})
            std::erase_if(*list, [](auto& o) { return o->destroyed() && !o->placed_; });
    }
}

} // namespace eng
