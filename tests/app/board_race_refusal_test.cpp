// What stops a race is told to the player, and nothing else happens: no scene loads, the draws
// and the mode stay as they were, and a replay that cannot be this game's is never played.
#include "app/board_race.h"
#include "app/run_recording.h"
#include "core/read_pref.h"
#include "platform/automation/replay.h"
#include "tests/core/run_fixture.h"

#include <gtest/gtest.h>

namespace {

// The slopes this game is said to have, given to both the recording and the race. A replay whose
// scenes differ from it is refused before it is played.
constexpr const char* here = "0123456789abcdef";

// The text of a replay with a fixed seed and result, so that cases differ only in slopes, mode and
// length. At 60 frames a second, 20 * 3600 + 1 frames is one frame past twenty minutes.
std::string replay_of(const std::string& scenes, const std::string& mode, size_t frames = 2) {
    eng::Replay r;
    r.scenes = scenes;
    r.seed = eng::Random(99).state();
    r.mode = mode;
    r.result = {12, 3};
    r.frame_times.assign(frames, 1.0f / 60.0f);
    return eng::replay_text(r);
}

TEST(BoardRace, WhatStopsARaceIsToldAndChangesNothing) {
    eng::GhostTrack some_track;
    // A ghost that could be raced. The cases refused before playback carry it, so if one were
    // played after all, the playback would not be what stops it.
    some_track.poses.resize(5);
    struct Case {
        const char* what;
        eng::ReplayDownload download;
        std::optional<eng::GhostTrack> ghost; // what the playback makes; none: it refuses
        bool played;                          // the replay was played back to make a ghost
        const char* told;
    } cases[] = {
        {"the board server did not send it",
         {eng::ReplayDownload::State::failed, "d", "", "The board no longer has this run."},
         some_track,
         false,
         "The board no longer has this run."},
        {"a replay that does not read",
         {eng::ReplayDownload::State::ready, "d", "not a replay\n", ""},
         some_track,
         false,
         "does not read"},
        {"a replay of other slopes",
         {eng::ReplayDownload::State::ready, "d", replay_of("fedcba9876543210", "casual"), ""},
         some_track,
         false,
         "another version of the game's slopes"},
        {"a run longer than can be played through at once",
         {eng::ReplayDownload::State::ready, "d", replay_of(here, "normal", 20 * 3600 + 1), ""},
         some_track,
         false,
         "too long to race"},
        {"a replay this game plays otherwise",
         {eng::ReplayDownload::State::ready, "d", replay_of(here, "casual"), ""},
         std::nullopt,
         true,
         "does not play the same"},
        {"a run that never started",
         {eng::ReplayDownload::State::ready, "d", replay_of(here, "casual"), ""},
         eng::GhostTrack{},
         true,
         "never left the start"},
    };
    // Each case gets its own folder, game and preferences, so a dialog or a setting left by one
    // cannot pass for the result of the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir("race-refusal");
        test::RunFixture fx;
        app::RunRecording recording(dir.path(), here, *fx.prefs, fx.game->log());
        // Handed over once: the exchange below leaves it empty, so the second before_frame finds
        // no download. Like played, it is captured by reference and so must be declared before the
        // race.
        std::optional<eng::ReplayDownload> pending = c.download;
        bool played = false;
        app::BoardRace race([&] { return std::exchange(pending, std::nullopt); }, here, dir.path(),
                            [&](const std::filesystem::path& file, std::string& refusal) {
                                // True only if the replay is already on disk when the playback is
                                // asked for, so this checks the order of the two steps as well as
                                // the call.
                                played = std::filesystem::exists(file);
                                refusal = "its ending differs";
                                return c.ghost;
                            });
        // The boards must be open and waiting, as they are after RACE is pressed. With them closed
        // the download would be dropped without a dialog, as the next test shows.
        fx.game->outside().overlays().leaderboards().open({});
        fx.game->outside().overlays().leaderboards().set_loading(true);
        // Kept to compare after the call: the replays carry the state of Random(99), which a
        // refused race must not put into the world.
        eng::Random::State before = fx.world->random().state();

        EXPECT_FALSE(
            race.before_frame(*fx.world, recording, fx.game->outside(), *fx.prefs, fx.game->log()));
        EXPECT_EQ(played, c.played);
        eng::Json dialog = fx.game->outside().dialog().to_json();
        ASSERT_TRUE(dialog.is_object());
        EXPECT_EQ(dialog["title"], "Race unavailable");
        // Looks for a part of the message only, so the wording around it can change freely.
        EXPECT_NE(dialog["message"].get<std::string>().find(c.told), std::string::npos)
            << dialog["message"];
        EXPECT_FALSE(fx.game->outside().overlays().leaderboards().loading());
        EXPECT_FALSE(fx.world->pending_scene());
        EXPECT_EQ(fx.world->random().state().a, before.a);
        // Three of the replays are casual, so a mode carried over from a refused one would show
        // here.
        EXPECT_EQ(dw::read_pref(*fx.prefs, dw::stored::CasualMode), 0);
        EXPECT_FALSE(std::filesystem::exists(dir / "race-download.txt")) << "left behind";
        EXPECT_EQ(race.raced(), "");
        // Nothing more comes: nothing more happens.
        EXPECT_FALSE(
            race.before_frame(*fx.world, recording, fx.game->outside(), *fx.prefs, fx.game->log()));
    }
}

// A run that comes after the player closed the boards is dropped, with nothing said: the run
// the player has gone on to is not cut short.
TEST(BoardRace, ARunThatComesAfterTheBoardsWereClosedIsDropped) {
    test::TempDir dir("race-late");
    test::RunFixture fx;
    app::RunRecording recording(dir.path(), here, *fx.prefs, fx.game->log());
    // A replay that passes the checks above: right slopes, two frames, and a playback that returns
    // a ghost with poses. That leaves the closed boards as the only reason to drop it.
    std::optional<eng::ReplayDownload> pending =
        eng::ReplayDownload{eng::ReplayDownload::State::ready, "d", replay_of(here, "casual"), ""};
    bool played = false;
    app::BoardRace race([&] { return std::exchange(pending, std::nullopt); }, here, dir.path(),
                        [&](const std::filesystem::path&, std::string&) {
                            played = true;
                            eng::GhostTrack track;
                            track.poses.resize(3);
                            return std::optional<eng::GhostTrack>(track);
                        });
    // Only the loading mark is set and open() is not called, which is how things stand when the
    // player has closed the boards with a download still on its way.
    fx.game->outside().overlays().leaderboards().set_loading(true);
    EXPECT_FALSE(
        race.before_frame(*fx.world, recording, fx.game->outside(), *fx.prefs, fx.game->log()));
    // The drop comes before the playback, so no time is spent on a run that nobody is waiting for.
    EXPECT_FALSE(played);
    EXPECT_FALSE(fx.game->outside().dialog().is_open());
    // The mark is cleared on a silent drop too, just as it is on a refusal.
    EXPECT_FALSE(fx.game->outside().overlays().leaderboards().loading());
    EXPECT_FALSE(fx.world->pending_scene());
}

} // namespace
