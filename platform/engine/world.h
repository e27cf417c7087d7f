#pragma once

#include "platform/engine/component_list.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/engine/log.h"
#include "platform/engine/object_slots.h"
#include "platform/engine/random.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"
#include "platform/engine/scene_order_list.h"
#include "platform/engine/services.h"
#include "platform/engine/time.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace eng {

class Assets;
class TypeRegistry;
class SceneLibrary;
class Subsystem;
struct SceneData;

// Everything that lives while the program runs: the current scene's objects, the clock, input,
// random draws, the log, the registered services and the subsystems. `frame` runs one frame in
// the order of the engine contract.
class World {
  public:
    World(const TypeRegistry& types, const SceneLibrary& scenes, const Assets& assets);
    // With a log owned elsewhere, so that services made before the World and dropped after it
    // can still write to it.
    World(const TypeRegistry& types, const SceneLibrary& scenes, const Assets& assets, Log& log);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    const TypeRegistry& types() const { return types_; }
    const SceneLibrary& scenes() const { return scenes_; }
    const Assets& assets() const { return assets_; }
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Random& random() { return random_; }
    Log& log() { return log_; }
    Input& input() { return input_; }
    Screen& screen() { return screen_; }
    const Screen& screen() const { return screen_; }
    Services& services() { return services_; }
    const Services& services() const { return services_; }
    Scheduler& scheduler() { return scheduler_; }
    const ObjectSlots& slots() const { return slots_; }
    ObjectSlots& slots() { return slots_; }
    // One registered live instance per component type (the game's singletons), kept per World so
    // two worlds never see each other's.
    Ref<Component> instance(std::type_index type) const;
    void set_instance(std::type_index type, Ref<Component> instance);
    void add_subsystem(Subsystem& s) { subsystems_.push_back(&s); }

    void set_time_scale(float scale) { time_.scale = scale; }

    // Scenes by index; the load happens at the start of the next frame.
    void load_scene(int index) { pending_scene_ = index; }
    // The start scene: loaded and set up at once, before the first frame, so that the first
    // frame's input meets it ready.
    void open_scene(int index);
    int scene_index() const { return scene_index_; }
    // The scene that the next frame loads, if one was asked for.
    std::optional<int> pending_scene() const { return pending_scene_; }

    // Objects. A new object joins the per-frame lists at the end of the frame it was made in.
    GameObject& create_object(std::string name, GameObject* parent = nullptr);
    // A copy of a template, placed at a world position and rotation; the first-activation and
    // on-enable calls of its active objects run before this returns.
    GameObject& instantiate(const SceneData& tmpl, const Vec3& position, float rotation,
                            GameObject* parent = nullptr);
    // Marks the object and its children; they count as absent at once and are gone at the end of
    // the frame.
    void destroy(GameObject& object);

    // Lookups: the first switched-on, live match in scene order.
    GameObject* find(std::string_view name_or_path) const;
    GameObject* find_with_tag(std::string_view tag) const;
    template <class T> T* find_first() const;
    // Any live object, switched on or not, by name or path.
    GameObject* find_any(std::string_view name_or_path) const;
    // Every live object in scene order.
    std::vector<GameObject*> objects() const;
    // Every component of type T (or derived from it) not yet freed, in scene order, kept up to
    // date from the first call on. Components of objects whose destruction is asked for stay
    // until the end of the frame: test `destroyed()` on their objects. (The lists are an index
    // of what the world holds, so a const world may start one.)
    template <class T> const std::vector<T*>& components_of() const;

    void frame(float real_delta);

    // Used by GameObject and Component.
    std::uint64_t claim_scene_order() { return next_scene_order_++; }
    void offer_component(Component& component);
    void send_activation(GameObject& object, bool active);
    void send_enabled(Component& component, bool enabled);
    void attach_lifecycle(Component& component, GameObject& object);

  private:
    void send_disable(Component& component);
    void load_pending_scene();
    void unload_scene();
    std::vector<GameObject*> build(const SceneData& data, GameObject* parent, bool as_new);
    void place(const std::vector<GameObject*>& made);
    void run_set_up();
    void run_fixed_steps();
    void join(GameObject& object);
    void list_calls(Component& component);
    void flush_destroyed();
    static bool being_freed(const Component& component);
    void destroy_now(GameObject& object);
    bool path_matches(const GameObject& o, std::string_view path) const;
    template <class Fn> void for_each_live(Fn fn) const;

    const TypeRegistry& types_;
    const SceneLibrary& scenes_;
    const Assets& assets_;
    ObjectSlots slots_; // before every object, which takes a slot
    std::map<std::type_index, Ref<Component>> instances_;
    Time time_;
    Random random_;
    std::unique_ptr<Log> own_log_;
    Log& log_;
    Input input_;
    Screen screen_;
    Services services_;
    Scheduler scheduler_{time_};
    std::vector<Subsystem*> subsystems_;

    mutable std::vector<std::pair<std::type_index, std::unique_ptr<AnyComponentList>>> lists_;
    // The lists that take each component type met so far, worked out once per type rather
    // than asked of every list for every component made; forgotten when a list is added.
    mutable std::unordered_map<const ComponentType*, std::vector<AnyComponentList*>> lists_taking_;
    // What each pass visits: the components, on objects in the per-frame passes, whose type has
    // its own call; and those awoken and not yet set up.
    SceneOrderList updating_, late_updating_, fixed_updating_;
    SceneOrderList awaiting_set_up_;
    std::uint64_t next_scene_order_ = 0;
    std::vector<std::unique_ptr<GameObject>> objects_; // in scene order
    std::vector<std::unique_ptr<GameObject>> made_this_frame_;
    bool any_destroyed_ = false;
    std::optional<int> pending_scene_;
    int scene_index_ = -1;
    float fixed_accumulator_ = 0;
};

} // namespace eng

namespace eng {

template <class Fn> void World::for_each_live(Fn fn) const {
    for (auto& o : objects_)
        if (!o->destroyed()) {
            if (!fn(*o)) return;
        }
    for (auto& o : made_this_frame_)
        if (!o->destroyed()) {
            if (!fn(*o)) return;
        }
}

template <class T> T* World::find_first() const {
    T* found = nullptr;
    for_each_live([&](GameObject& o) {
        if (!o.active_in_hierarchy()) return true;
        found = o.get_component<T>();
        return found == nullptr;
    });
    return found;
}

template <class T> const std::vector<T*>& World::components_of() const {
    for (auto& [type, list] : lists_)
        if (type == std::type_index(typeid(T)))
            return static_cast<ComponentList<T>&>(*list).items();
    auto list = std::make_unique<ComponentList<T>>();
    for_each_live([&](GameObject& o) {
        for (auto& c : o.components())
            list->offer(*c, o.scene_order());
        return true;
    });
    lists_.emplace_back(std::type_index(typeid(T)), std::move(list));
    lists_taking_.clear();
    return static_cast<ComponentList<T>&>(*lists_.back().second).items();
}

} // namespace eng
