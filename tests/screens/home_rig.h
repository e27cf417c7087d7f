#pragma once

#include "platform/audio/audio_source.h"
#include "tests/core/run_fixture.h"

#include <memory>
#include <optional>

namespace test {

// A home screen with every home component on the real types, a run scene to go to, in the whole
// game with its stored state in memory, which outlives the scene's loads.
inline const char* small_home_scene = R"({"objects": [
  {"name": "Home", "components": [
     {"type": "HomeScript", "fields": {"soundBtn": "Canvas/Sound", "soundOn": "on", "soundOff": "off",
       "sound": "Home/Click", "themeMusic": "Home/Theme"}},
     {"type": "ConsetFormPopup"}, {"type": "GameCenter"}]},
  {"name": "Click", "parent": "Home", "components": [{"type": "AudioSource", "fields": {"clip": "click"}}]},
  {"name": "Theme", "parent": "Home", "components": [{"type": "AudioSource", "fields": {"clip": "home_theme", "loop": true}}]},
  {"name": "Links", "components": [{"type": "ExternalURLBTN"}, {"type": "launchGameCenter"}]},
  {"name": "Canvas", "components": [{"type": "RectTransform"}]},
  {"name": "Sound", "parent": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Image"}]}
]})";

struct HomeRig {
    RunFixture fx{options()};
    eng::PlatformRecord& record = *fx.record;
    eng::PrefsStore* prefs = fx.prefs;
    eng::OutsideServices* outside = &fx.game->outside();

    static app::GameOptions options() {
        app::GameOptions o = app::GameOptions::in_memory();
        o.player = "tester";
        o.today = 20000;
        o.addresses = dw::HomeAddresses{};
        o.addresses->privacyPolicy = "https://policy.test/";
        o.addresses->socialPage = "https://social.test/";
        o.addresses->makerSite = "https://maker.test/";
        o.addresses->storePage = "https://store.test/";
        return o;
    }
    HomeRig() {
        fx.assets.add_sprite({"on", "", 96, 96});
        fx.assets.add_sprite({"off", "", 96, 96});
        fx.scenes.add_scene("home.json", eng::Json::parse(small_home_scene));
        fx.scenes.add_scene("run.json", eng::Json::parse(R"({"objects": [{"name": "Run"}]})"));
    }

    // Opens the home screen, with `consent` stored first when given.
    eng::World& open(std::optional<int> consent = std::nullopt) {
        if (consent) prefs->set_int("DriftwellConsent", *consent);
        return fx.start_scene(0);
    }
    // The home scene made again, as on a return from a run.
    void reload() {
        fx.world->load_scene(0);
        fx.frames(1);
    }

    eng::AlertDialog& dialog() { return outside->dialog(); }
    bool consent_shown() {
        return dialog().is_open() && dialog().to_json()["title"] == "WE VALUE YOUR PRIVACY ";
    }
    eng::AudioSource& source(const char* name) {
        return *fx.world->find_any(std::string("Home/") + name)->get_component<eng::AudioSource>();
    }
    template <class T> T& component(const char* path) {
        return *fx.world->find_any(path)->get_component<T>();
    }
};

} // namespace test
