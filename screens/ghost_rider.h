#pragma once

#include "platform/automation/ghost_track.h"
#include "platform/engine/ref.h"
#include "platform/render/renderer.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace eng {
class PrefsStore;
class World;
} // namespace eng

namespace dw {

// Whether the player races the best run's ghost (the start screen's switch).
bool ghost_shown(const eng::PrefsStore& prefs);

// The run's rider written down frame by frame from the tap that starts the run, and the ghost
// of the best run of its mode drawn beside it: frame k after this run's start shows the ghost
// where its own rider stood k frames after its start. Nothing of it lives in the World, so the
// run plays the same with the ghost shown or hidden.
class GhostRider {
  public:
    // The ghost raced is the best of the mode set when the run starts (the start screen may
    // change it).
    GhostRider(const eng::GhostSource& source, std::function<std::string()> mode)
        : source_(source), mode_(std::move(mode)) {}

    // The next run races this track instead of the source's, shown whatever the switch says:
    // the player asked for it.
    void race(std::shared_ptr<const eng::GhostTrack> track) { next_race_ = std::move(track); }
    // The run under way races a track given with race().
    bool racing() const { return racing_ != nullptr; }
    // Frames since the run under way started; none before it starts.
    std::optional<size_t> frame() const;

    // A run scene loads: a new track.
    void begin();
    // The frame's updates are done.
    void sample(const eng::World& world);
    // The track of the run since begin(); the ghost stays where it is until the next begin(), so
    // the last frame of a run still shows it.
    eng::GhostTrack track() const;

    // The ghost's place this frame; none before the run starts, after the ghost's own run ended,
    // or without a ghost to race.
    std::optional<eng::RiderPose> ghost_pose() const;
    // The ghost as the renderer draws it: the rider's own pictures, moved to the ghost's place,
    // see-through, under the rider; nothing while the switch hides it.
    eng::WorldQuads quads(const eng::World& world) const;

  private:
    // The rider's figure in this World, and where it stands now; none outside a run scene.
    const eng::GameObject* figure(const eng::World& world) const;
    std::optional<eng::RiderPose> rider_pose(const eng::World& world) const;

    const eng::GhostSource& source_;
    std::function<std::string()> mode_;
    std::shared_ptr<const eng::GhostTrack> ghost_;
    std::shared_ptr<const eng::GhostTrack> next_race_;
    std::shared_ptr<const eng::GhostTrack> racing_;
    eng::GhostTrack track_;
    bool started_ = false;
    mutable eng::Ref<const eng::GameObject> figure_;
};

} // namespace dw
