/*
 * Builds the outside services over a started World and checks both ends of the wiring: the World's
 * service lookup must find them, and the World's frames must drive the camera shaker. Results come
 * back through the lookup, through the accessors of the services and through the record handed to
 * them. The database, record and World fixture are declared before the services, which are given
 * references to them.
 */
#include "platform/engine/platform_record.h"
#include "platform/services/outside_services.h"
#include "platform/store/local_leaderboards.h"
#include "tests/store/open_store.h"
#include "tests/support/temp_dir.h"
#include "tests/support/world_fixture.h"

#include <gtest/gtest.h>

namespace {

// Made the way the program makes them: each reached through the World, the shaker advancing
// with game time, the first start remembered.
TEST(OutsideServices, ReachedThroughTheWorldAndDrivenByItsFrames) {
    test::TempDir dir;
    test::OpenStore store{dir.path() / "driftwell.db"};
    eng::LocalLeaderboards boards{store.db, test::fixed_instant};
    eng::PlatformRecord record;
    test::WorldFixture fx;
    fx.scenes.add_scene("a.json", eng::Json::parse(R"({"objects": [{"name": "A"}]})"));
    eng::World& world = fx.start();
    eng::OutsideServicesSettings settings;
    settings.board_names = {"One", "Two"};
    settings.player = "alice";
    settings.today = [] { return int64_t{20000}; };
    eng::OutsideServices services(world, record, store.prefs, boards, std::move(settings));

    eng::Services& s = world.services();
    // Comparing addresses shows that the lookup hands out the very objects the services own, not
    // others of the same type.
    EXPECT_EQ(s.find<eng::AlertDialog>(), &services.dialog());
    EXPECT_EQ(s.find<eng::Overlays>(), &services.overlays());
    EXPECT_EQ(s.find<eng::CameraShaker>(), &services.camera_shaker());
    EXPECT_EQ(s.find<eng::GameServices>()->player(), "alice");
    ASSERT_NE(s.find<eng::RatingPrompt>(), nullptr);
    ASSERT_NE(s.find<eng::Vibration>(), nullptr);
    ASSERT_NE(s.find<eng::Orientation>(), nullptr);
    ASSERT_NE(s.find<eng::Browser>(), nullptr);
    ASSERT_NE(s.find<eng::Advertising>(), nullptr);
    // Nothing has asked for a rating yet, so construction alone noted this day, taken from
    // settings.today.
    EXPECT_EQ(store.prefs.get_int(eng::RatingPrompt::first_start_key), 20000);

    fx.frames(1);
    // The shake is begun before time stops, so that the thirty frames at scale 0 have something to
    // hold still.
    s.get<eng::CameraShaker>().shake_once(8, 8, 0.1f, 0.1f);
    world.set_time_scale(0);
    fx.frames(30); // no game time passes: the shake waits
    EXPECT_EQ(services.camera_shaker().shakes_under_way(), 1u);
    world.set_time_scale(1);
    // Three frames land inside the shake; ten more outlast its two 0.1 spans, and the offset
    // returns to exactly zero.
    fx.frames(3);
    EXPECT_NE(services.camera_shaker().offset(), (eng::Vec2{0, 0}));
    fx.frames(10);
    EXPECT_EQ(services.camera_shaker().offset(), (eng::Vec2{0, 0}));

    // The callable is given the bare title; the words before it are added on the way to the toast.
    services.achievement_toast()("Newbie");
    EXPECT_EQ(services.overlays().toasts().visible(),
              std::vector<std::string>{"Achievement unlocked: Newbie"});

    s.get<eng::Vibration>().vibrate(); // headless: recorded, nothing rumbles
    EXPECT_EQ(record.entries("vibrations").at(0)["rumbled"], false);
    fx.world.reset(); // the World goes before the services it calls
}

} // namespace
