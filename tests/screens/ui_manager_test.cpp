#include "platform/audio/audio_source.h"
#include "platform/audio/sound_synth.h"
#include "platform/store/database.h"
#include "platform/store/prefs_store.h"
#include "screens/ui_manager.h"
#include "tests/core/run_fixture.h"
#include "tests/support/run_binary.h"

#include <gtest/gtest.h>

namespace {

const char* scene = R"({"objects": [
  {"name": "UIManager", "components": [{"type": "UIManager", "fields": {
     "sound": "UIManager/Click", "countDown": "UIManager/Beep", "themeMusic": "UIManager/Theme", "paused": "Paused"}}]},
  {"name": "Click", "parent": "UIManager", "components": [{"type": "AudioSource", "fields": {"clip": "click"}}]},
  {"name": "Beep", "parent": "UIManager", "components": [{"type": "AudioSource", "fields": {"clip": "countdown"}}]},
  {"name": "Theme", "parent": "UIManager", "components": [{"type": "AudioSource", "fields": {"clip": "theme", "loop": true}}]},
  {"name": "Paused", "active": false}]})";

// A run screen's sound sources over a real preference store.
struct SoundRig {
    test::TempDir dir{"ui-manager"};
    eng::Log log;
    std::unique_ptr<eng::Database> db;
    std::unique_ptr<eng::PrefsStore> prefs;
    test::RunFixture fx;

    SoundRig() {
        log.set_echo(false);
        db = std::make_unique<eng::Database>(dir / "driftwell.db", log);
        prefs = std::make_unique<eng::PrefsStore>(*db, log);
        eng::add_synthesised_sounds(fx.assets);
    }
    eng::World& start(std::optional<int> stored_sound) {
        if (stored_sound) prefs->set_int("Sound", *stored_sound);
        fx.scenes.add_scene("run.json", eng::Json::parse(scene));
        fx.start();
        fx.world->services().provide(prefs.get());
        fx.frames(1);
        return *fx.world;
    }
    eng::AudioSource& source(const char* name) {
        return *fx.world->find_any(std::string("UIManager/") + name)
                    ->get_component<eng::AudioSource>();
    }
};

TEST(ScreenSound, TheStoredSettingStartsTheMusicAndMutesOrUnmutesTheEffectsTogether) {
    struct Case {
        std::optional<int> stored;
        bool music;
        bool muted;
    } cases[] = {{std::nullopt, true, false}, {1, true, false}, {0, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? *c.stored : -1);
        SoundRig t;
        t.start(c.stored);
        EXPECT_EQ(t.source("Theme").is_playing(), c.music);
        EXPECT_EQ(t.source("Click").mute, c.muted);
        EXPECT_EQ(t.source("Beep").mute, c.muted);
        EXPECT_FALSE(t.source("Theme").mute); // the music is never muted
    }
}

TEST(ScreenSound, PauseAndResumeSetTheScaleAndClickOnlyWhenSoundIsExactlyOne) {
    SoundRig rig;
    eng::World& w = rig.start(1);
    auto* ui = dw::UIManager::Instance(w);
    ui->PauseBtn_Onclick();
    EXPECT_EQ(w.time().scale, 0);
    EXPECT_TRUE(w.find("Paused"));
    ui->ResumeBtn_Onclick();
    EXPECT_EQ(w.time().scale, 1);
    EXPECT_FALSE(w.find("Paused"));
    EXPECT_EQ(rig.source("Click").playCount, 2);
    rig.prefs->set_int("Sound", 0);
    ui->PauseBtn_Onclick();
    ui->ResumeBtn_Onclick();
    EXPECT_EQ(rig.source("Click").playCount, 2);
}

} // namespace
