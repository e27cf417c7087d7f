#include "core/read_pref.h"
#include "platform/engine/services.h"
#include "platform/store/achievements.h"
#include "platform/ui/overlays/alert_dialog.h"
#include "screens/register_screens.h"
#include "screens/watch_best_run.h"
#include "tests/support/temp_dir.h"
#include "tests/support/world_fixture.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

TEST(StandInServices, AProvidedServiceAnswersBeforeTheStandInWhicheverCameFirst) {
    int stand_in = 1, provided = 2;
    eng::Services before;
    before.provide_stand_in(&stand_in);
    EXPECT_EQ(before.find<int>(), &stand_in);
    before.provide(&provided);
    EXPECT_EQ(before.find<int>(), &provided);

    eng::Services after;
    after.provide(&provided);
    after.provide_stand_in(&stand_in);
    EXPECT_EQ(&after.get<int>(), &provided);
    // Withdrawing the provided one leaves the stand-in, never nothing.
    after.provide<int>(nullptr);
    EXPECT_EQ(after.find<int>(), &stand_in);
    EXPECT_EQ(after.find<long>(), nullptr);
    EXPECT_THROW(after.get<long>(), std::logic_error);
}

// The consent component on a world that was given no service at all: it asks the stand-in
// dialog, and the answer is kept by the stand-in store for the rest of the world's life.
TEST(StandInServices, GameCodeRunsOnAWorldGivenNoServices) {
    test::WorldFixture fx;
    dw::register_screens_types(fx.types);
    fx.scenes.add_scene("home.json", eng::Json::parse(R"({"objects": [
      {"name": "Consent", "components": [{"type": "ConsetFormPopup"}]}]})"));
    eng::World& w = fx.start();
    fx.frames(1);
    auto& dialog = w.services().get<eng::AlertDialog>();
    ASSERT_TRUE(dialog.is_open());
    EXPECT_EQ(dw::read_pref(w, dw::stored::DriftwellConsent), 0);
    ASSERT_TRUE(dialog.press_button("ACCEPT"));
    EXPECT_EQ(dw::read_pref(w, dw::stored::DriftwellConsent), 1);

    w.load_scene(0);
    fx.frames(2);
    EXPECT_FALSE(dialog.is_open()) << "consent given once is not asked again";
}

// With no replays kept the button to watch the best run is never offered, and a press that
// reaches it anyway (a script, a stale tap) is answered by nothing.
TEST(StandInServices, WithNoReplaysKeptTheBestRunIsNeverOffered) {
    test::WorldFixture fx;
    dw::register_screens_types(fx.types);
    fx.scenes.add_scene("home.json", eng::Json::parse(R"({"objects": [
      {"name": "Watch", "components": [{"type": "WatchBestRun", "fields": {"button": "Watch/Button"}}]},
      {"name": "Button", "parent": "Watch"}]})"));
    eng::World& w = fx.start();
    fx.frames(1);
    eng::GameObject* button = w.find_any("Watch/Button");
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->active_self());
    auto* watch = w.find("Watch")->get_component<dw::WatchBestRun>();
    ASSERT_NE(watch, nullptr);
    EXPECT_NO_THROW(watch->start_watching());
    fx.frames(1);
    EXPECT_EQ(w.scene_index(), 0);
}

TEST(StandInServices, InMemoryAchievementsCountAndRecordASaveButWriteNoFile) {
    test::TempDir dir("stand-in-achievements");
    std::filesystem::path was = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    {
        eng::Log log;
        eng::PlatformRecord record;
        eng::Achievements achievements({{1, "Ten Stars", 10, 0}}, log, record);
        achievements.increment("Ten Stars", 10);
        achievements.save();
        EXPECT_TRUE(achievements.flush());
        EXPECT_TRUE(achievements.completed("Ten Stars"));
        EXPECT_EQ(record.count("achievementSaves"), 1u);
    }
    std::filesystem::current_path(was);
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

} // namespace
