#pragma once

#include "app/register_types.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/sound_synth.h"
#include "platform/services/outside_services.h"
#include "platform/automation/platform_record.h"
#include "platform/store/local_leaderboards.h"
#include "screens/home_addresses.h"
#include "tests/store/open_store.h"
#include "tests/support/temp_dir.h"
#include "tests/support/world_fixture.h"

#include <memory>
#include <optional>

namespace test {

// A home screen with every home component on the real types, a run scene to go to, and the
// outside services over a real preference store that outlives the scene's loads.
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
    TempDir dir{"home"};
    OpenStore store{dir / "driftwell.db"};
    eng::LocalLeaderboards boards{store.db, fixed_instant};
    eng::PlatformRecord record;
    WorldFixture fx;
    std::unique_ptr<eng::OutsideServices> outside;
    dw::HomeAddresses addresses;

    HomeRig() {
        app::register_all_types(fx.types);
        eng::add_synthesised_sounds(fx.assets);
        fx.assets.add_sprite({"on", "", 96, 96});
        fx.assets.add_sprite({"off", "", 96, 96});
        fx.scenes.add_scene("home.json", eng::Json::parse(small_home_scene));
        fx.scenes.add_scene("run.json", eng::Json::parse(R"({"objects": [{"name": "Run"}]})"));
        addresses.privacyPolicy = "https://policy.test/";
        addresses.socialPage = "https://social.test/";
        addresses.makerSite = "https://maker.test/";
    }
    ~HomeRig() { fx.world.reset(); } // the World goes before the services it calls

    // Opens the home screen, with `consent` stored first when given.
    eng::World& open(std::optional<int> consent = std::nullopt) {
        if (consent) store.prefs.set_int("DriftwellConsent", *consent);
        eng::World& w = fx.start();
        w.services().provide(&store.prefs);
        w.services().provide(&addresses);
        eng::OutsideServicesSettings settings;
        settings.board_names = {"Longest Run", "Most Stars"};
        settings.player = "tester";
        settings.today = [] { return int64_t{20000}; };
        settings.rating.store_url = "https://store.test/";
        outside = std::make_unique<eng::OutsideServices>(w, record, store.prefs, boards,
                                                         std::move(settings));
        fx.frames(1);
        return w;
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
