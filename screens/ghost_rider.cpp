#include "screens/ghost_rider.h"

#include "core/player.h"
#include "core/read_pref.h"
#include "platform/engine/world.h"
#include "platform/render/sprite_renderer.h"
#include "platform/store/prefs_store.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

namespace dw {

namespace {

// The rider's own pictures that make its figure; its shadow, moods, shield and explosion are
// this run's, not the ghost's.
constexpr std::array<std::string_view, 6> figure{"Sprite", "Board", "Scarf",
                                                 "Head",   "Hat",   "Goggles"};
// Pale blue and see-through: plainly not the rider.
constexpr eng::Color ghost_tint{0.62f, 0.82f, 1.0f, 0.42f};

bool in_figure(std::string_view name) {
    for (std::string_view part : figure)
        if (part == name) return true;
    return false;
}

eng::Affine inverse(const eng::Affine& m) {
    float det = m.a * m.d - m.c * m.b;
    if (det == 0) return {};
    eng::Affine r;
    r.a = m.d / det;
    r.b = -m.b / det;
    r.c = -m.c / det;
    r.d = m.a / det;
    r.tx = -(r.a * m.tx + r.c * m.ty);
    r.ty = -(r.b * m.tx + r.d * m.ty);
    return r;
}

eng::Affine times(const eng::Affine& m, const eng::Affine& n) {
    eng::Affine r;
    r.a = m.a * n.a + m.c * n.b;
    r.b = m.b * n.a + m.d * n.b;
    r.c = m.a * n.c + m.c * n.d;
    r.d = m.b * n.c + m.d * n.d;
    r.tx = m.a * n.tx + m.c * n.ty + m.tx;
    r.ty = m.b * n.tx + m.d * n.ty + m.ty;
    return r;
}

eng::Vec2 apply(const eng::Affine& m, eng::Vec2 p) {
    return {m.a * p.x + m.c * p.y + m.tx, m.b * p.x + m.d * p.y + m.ty};
}

} // namespace

bool ghost_shown(const eng::PrefsStore& prefs) {
    return read_pref(prefs, stored::GhostShown) == 1;
}

// Looked up by its path once, not every frame: the search builds every object's path. It is
// looked up again when it is gone or switched off, as the search would not find it then.
const eng::GameObject* GhostRider::figure(const eng::World& world) const {
    if (figure_ && figure_->active_in_hierarchy()) return figure_.get();
    const eng::GameObject* found = world.find("Player/Sprite");
    figure_ = found;
    return found;
}

std::optional<eng::RiderPose> GhostRider::rider_pose(const eng::World& world) const {
    const eng::GameObject* figure_object = figure(world);
    if (!figure_object) return std::nullopt;
    return eng::RiderPose{figure_object->transform().world_matrix()};
}

void GhostRider::begin() {
    ghost_ = nullptr;
    racing_ = std::exchange(next_race_, nullptr);
    track_ = {};
    started_ = false;
}

void GhostRider::sample(const eng::World& world) {
    if (!started_) {
        const Player* player = Player::instance_of(world);
        started_ = player && (player->new_game_starting || player->ready_to_go);
        if (started_) ghost_ = racing_ ? racing_ : source_.ghost(mode_());
    }
    if (!started_) return;
    if (std::optional<eng::RiderPose> pose = rider_pose(world))
        track_.poses.push_back(*pose);
    else if (!track_.poses.empty())
        track_.poses.push_back(track_.poses.back());
}

eng::GhostTrack GhostRider::track() const {
    return track_;
}

std::optional<size_t> GhostRider::frame() const {
    if (track_.poses.empty()) return std::nullopt;
    return track_.poses.size() - 1;
}

std::optional<eng::RiderPose> GhostRider::ghost_pose() const {
    if (!ghost_ || track_.poses.empty()) return std::nullopt;
    size_t frame = track_.poses.size() - 1;
    if (frame >= ghost_->poses.size()) return std::nullopt;
    return ghost_->poses[frame];
}

eng::WorldQuads GhostRider::quads(const eng::World& world) const {
    eng::WorldQuads out;
    std::optional<eng::RiderPose> ghost = ghost_pose();
    const eng::GameObject* figure_object = figure(world);
    if (!ghost || !figure_object) return out;
    if (!racing_ && !ghost_shown(world.services().get<eng::PrefsStore>())) return out;
    // Each picture keeps its place on the rider's figure; the figure goes where the ghost's was.
    eng::Affine to_ghost =
        times(ghost->placement, inverse(figure_object->transform().world_matrix()));
    std::vector<eng::SpriteRenderer*> parts =
        figure_object->get_components_in_children<eng::SpriteRenderer>(false);
    // The figure's pictures lie in one layer; drawn by their order, as the rider's are.
    std::stable_sort(parts.begin(), parts.end(),
                     [](auto* a, auto* b) { return a->sortingOrder < b->sortingOrder; });
    for (const eng::SpriteRenderer* part : parts) {
        if (!part->sprite || !in_figure(part->game_object().name())) continue;
        eng::WorldQuad quad{part->sprite, part->world_corners(), ghost_tint};
        for (eng::Vec2& corner : quad.corners)
            corner = apply(to_ghost, corner);
        out.quads.push_back(quad);
        out.under.push_back(part);
    }
    return out;
}

} // namespace dw
