#include "platform/render/visibility.h"

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"

#include <vector>

namespace eng {

namespace {

std::vector<Bounds> camera_views(const std::vector<GameObject*>& objects) {
    std::vector<Bounds> views;
    for (GameObject* o : objects) {
        if (!o->active_in_hierarchy()) continue;
        for (auto& c : o->components())
            if (auto* cam = dynamic_cast<Camera*>(c.get()); cam && cam->enabled())
                views.push_back(cam->view_bounds());
    }
    return views;
}

bool in_any_view(const SpriteRenderer& s, const std::vector<Bounds>& views) {
    std::optional<Bounds> b = s.world_bounds();
    if (!b) return false;
    for (const Bounds& v : views)
        if (v.overlaps(*b)) return true;
    return false;
}

} // namespace

void Visibility::on_visibility(World& world) {
    std::vector<GameObject*> objects = world.objects();
    std::vector<Bounds> views = camera_views(objects);

    // Every test is made before any call goes out, so what a call switches off or moves is judged
    // on the next frame.
    std::vector<SpriteRenderer*> left_view;
    for (GameObject* o : objects) {
        for (auto& c : o->components()) {
            auto* s = dynamic_cast<SpriteRenderer*>(c.get());
            if (!s) continue;
            if (!s->enabled() || !o->active_in_hierarchy()) {
                s->seen_ = false;
                continue;
            }
            bool seen = in_any_view(*s, views);
            if (s->seen_ && !seen) left_view.push_back(s);
            s->seen_ = seen;
        }
    }

    for (SpriteRenderer* s : left_view) {
        // An earlier call this frame may have switched this one off, or destroyed it.
        GameObject& o = s->game_object();
        if (o.destroyed() || !o.active_in_hierarchy() || !s->enabled()) continue;
        for (size_t i = 0; i < o.components().size(); ++i)
            o.components()[i]->on_became_invisible();
    }
}

} // namespace eng
