#include "app/game_content.h"
#include "platform/services/outside_services.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"
#include "tests/core/run_fixture.h"
#include "tests/support/temp_dir.h"

#include <fstream>
#include <gtest/gtest.h>

namespace {

// The home screen as it ships over a progress file some of whose achievements are done.
struct HomeWithProgress {
    test::TempDir dir{"achievements-screen"};
    std::unique_ptr<test::RunFixture> fx;

    static app::GameOptions options(const test::TempDir& dir) {
        app::GameOptions o = app::GameOptions::in_memory();
        o.keep_stored_state = true;
        o.data_dir = eng::utf8_of(dir.path());
        return o;
    }
    // `saved` is (id, value) pairs as the progress file keeps them.
    explicit HomeWithProgress(std::vector<std::pair<int, int>> saved) {
        std::filesystem::create_directories(dir / "SaveData" / "Achievements");
        std::string text = "{\"achievementProgressList\": [";
        for (size_t i = 0; i < saved.size(); ++i)
            text += (i ? ", " : "") + std::string("{\"id\": ") + std::to_string(saved[i].first) +
                    ", \"value\": " + std::to_string(saved[i].second) + "}";
        text += "]}";
        test::write_file(dir / "SaveData" / "Achievements" / "achievement-save.json", text);
        fx = std::make_unique<test::RunFixture>(options(dir));
        app::load_game_scenes(fx->content);
        fx->prefs->set_int("DriftwellConsent", 1);
        fx->start_scene(0);
    }
    eng::World& w() { return *fx->world; }
    eng::AchievementsScreen& screen() { return fx->game->outside().overlays().achievements(); }
    void tap(const std::string& path) {
        eng::ScreenRect r = *eng::ui_screen_rect(*w().find_any(path));
        w().input().press({r.x + r.w / 2, r.y + r.h / 2});
        fx->frames(1);
        w().input().release();
        fx->frames(1);
    }
    void key(eng::Key k) {
        w().input().key(k);
        fx->frames(1);
    }
    std::vector<std::string> texts() {
        eng::UiDrawList list;
        screen().draw(list, w().screen());
        std::vector<std::string> out;
        for (const eng::UiDraw& d : list.items)
            if (d.kind == eng::UiDraw::Kind::Text) out.push_back(d.text);
        return out;
    }
};

bool has(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

TEST(AchievementsScreen, ListsEveryTitleWithItsProgressAndMarksTheUnlockedOnes) {
    // Newbie (1 of 1) and Puppy (15 of 15) done, Hobbyist at 12 of 25, the million club begun.
    HomeWithProgress home({{1, 1}, {2, 12}, {8, 15}, {26, 2500}});
    home.tap("Canvas/Achievements");
    ASSERT_TRUE(home.screen().is_open());
    const std::vector<eng::AchievementView>& items = home.screen().items();
    ASSERT_EQ(items.size(), 26u);
    struct Want {
        const char* title;
        int progress;
        bool unlocked;
    } wants[] = {{"Newbie", 1, true},
                 {"Hobbyist", 12, false},
                 {"Rising Star", 0, false},
                 {"Puppy", 15, true}};
    for (const Want& want : wants) {
        SCOPED_TRACE(want.title);
        auto it = std::find_if(items.begin(), items.end(), [&](const eng::AchievementView& a) {
            return a.title == want.title;
        });
        ASSERT_NE(it, items.end());
        EXPECT_EQ(it->progress, want.progress);
        EXPECT_EQ(it->unlocked, want.unlocked);
    }
    std::vector<std::string> first = home.texts();
    EXPECT_TRUE(has(first, "2 OF 26 UNLOCKED"));
    EXPECT_TRUE(has(first, "12 / 25"));
    EXPECT_TRUE(has(first, "0 / 50"));
    EXPECT_EQ(std::count(first.begin(), first.end(), "\xE2\x9C\x93 UNLOCKED"), 2);

    // Enter turns the page, as a controller's confirm does; the last page holds the clubs.
    home.key(eng::Key::Enter);
    home.key(eng::Key::Enter);
    EXPECT_EQ(home.screen().page(), 2u);
    std::vector<std::string> last = home.texts();
    EXPECT_TRUE(has(last, "2500 / 1M")) << "a club's goal in a few glyphs";
    EXPECT_TRUE(has(last, "3 / 3"));
    home.key(eng::Key::Back);
    EXPECT_FALSE(home.screen().is_open());
}

// Without a pointer: the focus steps over the home screen's buttons in the order they are
// drawn; Enter, or the controller's A, presses the one that has it.
TEST(AchievementsScreen, OpensFromHomeWithTheKeyboardAndWithAController) {
    for (eng::Key press : {eng::Key::Enter, eng::Key::Tap}) {
        SCOPED_TRACE(press == eng::Key::Enter ? "enter" : "a");
        HomeWithProgress home({});
        // Step until the ring stands around the achievements button, then back and forth once.
        eng::ScreenRect target = *eng::ui_screen_rect(*home.w().find_any("Canvas/Achievements"));
        auto ring_on_target = [&] {
            std::optional<eng::ScreenRect> r =
                home.w().services().get<eng::UiSystem>().focus_rect();
            return r && r->x == target.x && r->y == target.y;
        };
        int steps = 0;
        while (!ring_on_target() && steps < 30) {
            home.key(eng::Key::Next);
            ++steps;
        }
        ASSERT_TRUE(ring_on_target()) << "the focus never reached the button";
        home.key(eng::Key::Previous);
        EXPECT_FALSE(ring_on_target());
        home.key(eng::Key::Next);
        home.key(press);
        EXPECT_TRUE(home.screen().is_open());
        home.key(eng::Key::Next); // a modal holds the keys: the focus stays put beneath it
        home.key(eng::Key::Back);
        EXPECT_FALSE(home.screen().is_open());
        home.key(press);
        EXPECT_TRUE(home.screen().is_open()) << "the focus is where it was";
    }
}

TEST(AchievementsScreen, ShortCountsStayShort) {
    struct Case {
        int value;
        const char* text;
    } cases[] = {{0, "0"},         {9999, "9999"},  {12500, "12.5K"}, {100000, "100K"},
                 {999999, "999K"}, {1000000, "1M"}, {2500000, "2.5M"}};
    for (const Case& c : cases)
        EXPECT_EQ(eng::short_count(c.value), c.text) << c.value;
}

} // namespace
