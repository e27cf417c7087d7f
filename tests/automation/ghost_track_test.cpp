/*
 * Checks the text form of a ghost track and the library's rule for which track may be raced. The
 * first tests take a track through ghost_text and parse_ghost_track, then feed the parser damaged
 * texts that must end in a ReplayError. The others keep runs with tracks in a ReplayLibrary on a
 * temporary folder and reopen it to stand for the next launch. A track counts only while its
 * result line agrees with the best run stored beside it, and writes are done in the background, so
 * a flush comes before the folder is read or changed by hand.
 */
#include "platform/automation/ghost_track.h"
#include "platform/automation/replay_library.h"
#include "platform/engine/log.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

namespace {

// b and c get fixed values other than zero and unlike each other, so a text that drops or swaps
// them does not read back equal.
eng::RiderPose pose(float x, float y, float a = 1, float d = 1) {
    eng::RiderPose p;
    p.placement.tx = x;
    p.placement.ty = y;
    p.placement.a = a;
    p.placement.d = d;
    p.placement.b = 0.25f;
    p.placement.c = -0.125f;
    return p;
}

// The 3 is the star count that Library::keep gives its runs too, so a track and a run differ in
// their results by distance alone.
eng::GhostTrack track_of(int distance, std::initializer_list<eng::RiderPose> poses) {
    return {{distance, 3}, poses};
}

TEST(GhostTrack, ReadsBackExactlyWhatItWrote) {
    // The values include a mirrored rider, a third that has no short decimal, a tiny negative and
    // a far negative place: too few printed digits would change some of them.
    eng::GhostTrack t =
        track_of(42, {pose(0, 1.6f, -1), pose(0.1f / 3, -1e-7f), pose(-3.5f, -900.25f)});
    eng::GhostTrack back = eng::parse_ghost_track(eng::ghost_text(t), "t");
    EXPECT_EQ(back.result, t.result);
    EXPECT_EQ(back.poses, t.poses);
    EXPECT_TRUE(eng::parse_ghost_track(eng::ghost_text(eng::GhostTrack{}), "t").poses.empty());
}

TEST(GhostTrack, RefusesADamagedOrHostileTextNamingTheLine) {
    const std::string head = "driftwell-ghost 1\nresult 5 2\n";
    struct Case {
        const char* what;
        std::string text;
        const char* where;
    } cases[] = {
        {"another file", "driftwell replay\n", "t:1"},
        {"empty", "", "t:0"},
        {"a negative result", "driftwell-ghost 1\nresult -5 2\nframes 0\n", "t:2"},
        {"frames beyond any run", head + "frames 99999999999\n", "t:3"},
        {"more frames than the text holds", head + "frames 3000000\n0 0 1 0 0 1\n", "t:3"},
        {"fewer lines than frames", head + "frames 2\n0 0 1 0 0 1\n", "t:4"},
        {"extra lines", head + "frames 1\n0 0 1 0 0 1\n0 0 1 0 0 1\n", "t:4"},
        {"not a number", head + "frames 1\n0 x 1 0 0 1\n", "t:4"},
        {"not a finite number", head + "frames 1\nnan 0 1 0 0 1\n", "t:4"},
        {"infinite", head + "frames 1\n0 inf 1 0 0 1\n", "t:4"},
        {"a place beyond the slope", head + "frames 1\n1e9 0 1 0 0 1\n", "t:4"},
        {"a rider drawn huge", head + "frames 1\n0 0 1e6 0 0 1\n", "t:4"},
        {"five numbers", head + "frames 1\n0 0 1 0 0\n", "t:4"},
        {"a count with a sign", head + "frames +1\n0 0 1 0 0 1\n", "t:3"},
    };
    for (const Case& c : cases) {
        try {
            eng::parse_ghost_track(c.text, "t");
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const eng::ReplayError& e) {
            EXPECT_TRUE(std::string(e.what()).starts_with(std::string(c.where) + ":"))
                << c.what << ": " << e.what();
        }
    }
}

// Members are destroyed in reverse order, so the library goes before the log and the background
// files it was given, and the folder goes last.
struct Library {
    test::TempDir dir{"ghosts"};
    eng::Log log;
    eng::BackgroundFiles files;
    std::optional<eng::ReplayLibrary> library;

    Library() {
        log.set_echo(false);
        reopen();
    }
    void reopen() {
        // What the old library queued must be on disk before the new one reads the folder, or the
        // new one would miss it.
        files.flush();
        library.reset();
        library.emplace(dir / "replays", files, log);
    }
    void keep(const std::string& mode, int distance, eng::GhostTrack track) {
        eng::Replay r;
        r.scenes = "0";
        r.mode = mode;
        r.result = {distance, 3};
        r.frame_times = {0.02f};
        library->keep(std::move(r), std::move(track));
    }
    // No ghost comes back as an empty list, so it can be compared with the expected poses
    // directly.
    std::vector<eng::RiderPose> ghost(const std::string& mode) {
        auto t = library->ghost(mode);
        return t ? t->poses : std::vector<eng::RiderPose>{};
    }
};

TEST(GhostTrack, TheBestRunsTrackIsKeptBesideItAndReadAtTheNextLaunch) {
    Library l;
    EXPECT_EQ(l.library->ghost("normal"), nullptr);
    // The track goes in with distance 0 though the run reached 10. It is still raced after the
    // reopening below, so keep must give the track the run's own result.
    l.keep("normal", 10, track_of(0, {pose(1, 2), pose(1, 3)}));
    l.keep("normal", 5, track_of(0, {pose(9, 9)})); // not better: the ghost stays
    l.keep("casual", 7, track_of(0, {pose(4, 4)})); // another mode's own ghost
    EXPECT_EQ(l.ghost("normal"), (std::vector{pose(1, 2), pose(1, 3)}));
    l.reopen();
    EXPECT_EQ(l.ghost("normal"), (std::vector{pose(1, 2), pose(1, 3)}));
    EXPECT_EQ(l.ghost("casual"), (std::vector{pose(4, 4)}));
    l.keep("normal", 11, track_of(0, {pose(5, 6)}));
    EXPECT_EQ(l.ghost("normal"), (std::vector{pose(5, 6)}));
    l.reopen();
    EXPECT_EQ(l.ghost("normal"), (std::vector{pose(5, 6)}));
}

TEST(GhostTrack, ATrackThatIsNotOfTheBestRunBesideItIsNotRaced) {
    Library l;
    l.keep("normal", 10, track_of(0, {pose(1, 2)}));
    // A write still waiting could otherwise land on top of the file put there by hand.
    l.files.flush();
    // A best run put back by hand, or a track from an older best: the results differ.
    eng::GhostTrack stale = track_of(3, {pose(7, 7)});
    test::write_file(l.dir / "replays" / "best-normal.ghost", eng::ghost_text(stale));
    l.reopen();
    EXPECT_EQ(l.library->ghost("normal"), nullptr);
    // Damaged, it is not raced either, and the best run itself is still there to watch.
    test::write_file(l.dir / "replays" / "best-normal.ghost",
                     "driftwell-ghost 1\nresult 10 3\nframes 5\n");
    // This time the result line agrees with the best run, so the five claimed frames without a
    // pose are what rules the track out.
    l.reopen();
    EXPECT_EQ(l.library->ghost("normal"), nullptr);
    EXPECT_TRUE(l.library->best("normal").has_value());
}

} // namespace
