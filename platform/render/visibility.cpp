#include "platform/render/visibility.h"

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"

#include <algorithm>
#include <utility>

namespace eng {

bool Visibility::in_any_view(const SpriteRenderer& s, const std::vector<Bounds>& views) {
    const Bounds* b = s.kept_bounds();
    if (!b) return false;
    for (const Bounds& v : views)
        if (v.overlaps(*b)) return true;
    return false;
}

namespace {

bool same(const std::vector<Bounds>& a, const std::vector<Bounds>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const Bounds& x, const Bounds& y) {
        return x.min.x == y.min.x && x.min.y == y.min.y && x.max.x == y.max.x && x.max.y == y.max.y;
    });
}

} // namespace

void Visibility::on_visibility(World& world) {
    std::swap(views_, last_views_);
    views_.clear();
    for (Camera* cam : world.components_of<Camera>()) {
        const GameObject& o = cam->game_object();
        if (!o.destroyed() && o.active_in_hierarchy() && cam->enabled())
            views_.push_back(cam->view_bounds());
    }
    // While the views stay as they were, a sprite whose bounds did not change keeps its answer.
    const bool views_moved = !same(views_, last_views_);

    // Every test is made before any call goes out, so what a call switches off or moves is judged
    // on the next frame.
    left_view_.clear();
    for (SpriteRenderer* s : world.components_of<SpriteRenderer>()) {
        const GameObject& o = s->game_object();
        if (o.destroyed()) continue;
        if (!s->enabled() || !o.active_in_hierarchy()) {
            s->seen_ = false;
            s->view_tested_ = false;
            continue;
        }
        if (!views_moved && s->view_tested_ && !s->bounds_stale()) continue;
        bool seen = in_any_view(*s, views_);
        s->view_tested_ = true;
        if (s->seen_ && !seen) left_view_.push_back(s);
        s->seen_ = seen;
    }

    for (SpriteRenderer* s : left_view_) {
        // An earlier call this frame may have switched this one off, or destroyed it.
        GameObject& o = s->game_object();
        if (o.destroyed() || !o.active_in_hierarchy() || !s->enabled()) continue;
        for (size_t i = 0; i < o.components().size(); ++i)
            o.components()[i]->on_became_invisible();
    }
    left_view_.clear(); // nothing kept past the frame
}

} // namespace eng
