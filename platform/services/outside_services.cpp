#include "platform/services/outside_services.h"

#include "platform/engine/world.h"
#include "platform/services/local_player.h"

namespace eng {

OutsideServices::OutsideServices(World& world, PlatformRecord& record, PrefsStore& rating_state,
                                 LocalLeaderboards& boards, OutsideServicesSettings settings)
    : OutsideServices(world.screen(), world.log(), record, rating_state, boards,
                      std::move(settings)) {
    Services& s = world.services();
    s.provide(&overlays_);
    s.provide<ModalLayer>(&overlays_);
    offer([&s](auto* service) { s.provide(service); });
    world.add_subsystem(overlays_);
    world.add_subsystem(camera_shaker_);
}

// The game services and the rating prompt are given parts of `overlays_`, and the prompt also
// `browser_`, so those two members must stay declared first.
OutsideServices::OutsideServices(const Screen& screen, Log& log, PlatformRecord& record,
                                 PrefsStore& rating_state, LocalLeaderboards& boards,
                                 OutsideServicesSettings settings)
    : overlays_(screen, record),
      browser_(record, log, settings.headless, std::move(settings.spawn)),
      game_services_(boards, overlays_.leaderboards(), record, log, std::move(settings.board_names),
                     settings.player.empty() ? local_player_name() : std::move(settings.player)),
      rating_prompt_(rating_state, overlays_.dialog(), browser_, record, std::move(settings.rating),
                     std::move(settings.today)),
      camera_shaker_(record, settings.shake), vibration_(record, log, settings.headless),
      orientation_(record), advertising_(record, log) {
    rating_prompt_.note_first_start();
}

void OutsideServices::provide_stand_ins(Services& services) {
    offer([&services](auto* service) { services.provide_stand_in(service); });
}

// Each pointer keeps its own type, from which the generic lambdas pick the registration.
template <class Provide> void OutsideServices::offer(Provide provide) {
    provide(&overlays_.dialog());
    provide(&overlays_.toasts());
    provide(&overlays_.achievements());
    provide(&browser_);
    provide(&game_services_);
    provide(&rating_prompt_);
    provide(&camera_shaker_);
    provide(&vibration_);
    provide(&orientation_);
    provide(&advertising_);
}

std::function<void(const std::string& title)> OutsideServices::achievement_toast() {
    // The function holds `this`, so it must not be called once this object is gone.
    return [this](const std::string& title) {
        overlays_.show_toast("Achievement unlocked: " + title);
    };
}

} // namespace eng
