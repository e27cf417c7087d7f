#include "platform/services/outside_services.h"

#include "platform/engine/world.h"
#include "platform/services/local_player.h"

namespace eng {

OutsideServices::OutsideServices(World& world, PlatformRecord& record, PrefsStore& rating_state,
                                 LocalLeaderboards& boards, OutsideServicesSettings settings)
    : overlays_(world.screen(), record),
      browser_(record, world.log(), settings.headless, std::move(settings.spawn)),
      game_services_(boards, overlays_.leaderboards(), record, world.log(),
                     std::move(settings.board_names),
                     settings.player.empty() ? local_player_name() : std::move(settings.player)),
      rating_prompt_(rating_state, overlays_.dialog(), browser_, record, std::move(settings.rating),
                     std::move(settings.today)),
      camera_shaker_(record, settings.shake), vibration_(record, world.log(), settings.headless),
      orientation_(record), advertising_(record, world.log()) {
    Services& s = world.services();
    s.provide(&overlays_);
    s.provide<ModalLayer>(&overlays_);
    s.provide(&overlays_.dialog());
    s.provide(&overlays_.toasts());
    s.provide(&browser_);
    s.provide(&game_services_);
    s.provide(&rating_prompt_);
    s.provide(&camera_shaker_);
    s.provide(&vibration_);
    s.provide(&orientation_);
    s.provide(&advertising_);
    world.add_subsystem(overlays_);
    world.add_subsystem(camera_shaker_);
    rating_prompt_.note_first_start();
}

std::function<void(const std::string& title)> OutsideServices::achievement_toast() {
    return [this](const std::string& title) {
        overlays_.show_toast("Achievement unlocked: " + title);
    };
}

} // namespace eng
