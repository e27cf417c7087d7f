#include "app/board_race.h"

#include "app/run_recording.h"
#include "core/read_pref.h"
#include "platform/automation/replay.h"
#include "platform/engine/log.h"
#include "platform/engine/world.h"
#include "platform/services/game_services.h"
#include "platform/services/outside_services.h"
#include "platform/store/prefs_store.h"

#include <fstream>
#include <memory>

namespace app {

namespace {

constexpr size_t max_race_frames = 20 * 60 * 60; // 20 minutes at 60 frames a second

void tell(eng::OutsideServices& outside, const std::string& problem) {
    eng::DialogRequest request;
    request.title = "Race unavailable";
    request.message = problem;
    request.positive = {"OK", {}};
    outside.dialog().show(std::move(request));
}

// The replay's own file, for the playback to read like any other; false when it could not be
// written whole.
bool write_whole(const std::filesystem::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.close();
    return static_cast<bool>(out);
}

} // namespace

bool BoardRace::before_frame(eng::World& world, RunRecording& recording,
                             eng::OutsideServices& outside, eng::PrefsStore& prefs, eng::Log& log) {
    world.services().get<eng::GameServices>().update_shared_boards();
    std::optional<eng::ReplayDownload> download = downloads_();
    if (!download) return false;
    eng::LeaderboardsScreen& boards = outside.overlays().leaderboards();
    boards.set_loading(false);
    // The player who closed the boards meanwhile has moved on: a run under way is not cut short.
    if (!boards.is_open()) {
        log.info("race dropped: the leaderboards were closed before the run came");
        return false;
    }
    std::string problem = download->problem;
    std::optional<Race> race;
    if (download->state == eng::ReplayDownload::State::ready) race = prepare(*download, problem);
    if (!race) {
        log.warning("race not started: " + problem);
        tell(outside, problem);
        return false;
    }
    raced_ = download->digest;
    boards.close();
    // The run's own slope: its mode, and the draws where they stood as its scene loaded.
    dw::write_pref(prefs, dw::stored::CasualMode, race->replay.mode == "casual" ? 1 : 0);
    recording.race(std::make_shared<const eng::GhostTrack>(std::move(race->ghost)));
    world.random().restore(race->replay.seed);
    world.load_scene(run_scene);
    return true;
}

std::optional<BoardRace::Race> BoardRace::prepare(const eng::ReplayDownload& download,
                                                  std::string& problem) {
    Race race;
    try {
        race.replay = eng::parse_replay(download.replay, "the downloaded run");
    } catch (const eng::ReplayError& e) {
        problem = std::string("This run's replay does not read: ") + e.what();
        return std::nullopt;
    }
    // Its ghost is made by playing it through within a frame, so a run is raced only as long as
    // that takes a few seconds.
    if (race.replay.frame_times.size() > max_race_frames) {
        problem = "This run is too long to race here: " +
                  std::to_string(race.replay.frame_times.size() / 3600) + " minutes, and at most " +
                  std::to_string(max_race_frames / 3600) + " can be raced.";
        return std::nullopt;
    }
    if (race.replay.scenes != scenes_digest_) {
        problem = "This run was played on another version of the game's slopes (" +
                  race.replay.scenes + ", here " + scenes_digest_ +
                  "), so it cannot be raced here.";
        return std::nullopt;
    }
    std::filesystem::path file = data_dir_ / "race-download.txt";
    if (!write_whole(file, download.replay)) {
        problem = "The run could not be kept for racing: no room in " + data_dir_.string() + ".";
        return std::nullopt;
    }
    std::string refusal;
    std::optional<eng::GhostTrack> ghost = make_ghost_(file, refusal);
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
    if (!ghost) {
        problem = "This run does not play the same in this version of the game, so its ghost "
                  "cannot be made (" +
                  refusal + ").";
        return std::nullopt;
    }
    if (ghost->poses.empty()) {
        problem = "This run never left the start: there is no ghost to race.";
        return std::nullopt;
    }
    ghost->result = race.replay.result;
    race.ghost = std::move(*ghost);
    return race;
}

} // namespace app
