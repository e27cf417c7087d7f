#pragma once

#include "platform/services/advertising.h"
#include "platform/services/browser.h"
#include "platform/services/camera_shaker.h"
#include "platform/services/game_services.h"
#include "platform/services/orientation.h"
#include "platform/services/rating_prompt.h"
#include "platform/services/vibration.h"
#include "platform/ui/overlays/overlays.h"

#include <string>
#include <vector>

namespace eng {

class LocalLeaderboards;
class PrefsStore;
class Services;
class World;

struct OutsideServicesSettings {
    bool headless = true;
    std::vector<std::string> board_names; // display names, by board number
    std::string player;                   // empty: the system's user name
    RatingPromptSettings rating;
    RatingPrompt::Today today; // empty: the system's date
    ShakeInfluence shake;
    Browser::Spawn spawn; // empty: the system's opener
};

// Every outside component, made in the order they depend on each other, provided to the World's
// services, with the overlays and the camera shaker added as subsystems. It must outlive the World
// it was given (the World calls its subsystems until it is gone).
class OutsideServices {
  public:
    // `rating_state` keeps the rating prompt's counters. Provided to the world at once.
    OutsideServices(World& world, PlatformRecord& record, PrefsStore& rating_state,
                    LocalLeaderboards& boards, OutsideServicesSettings settings);
    // Made apart from a world: `provide_stand_ins` then offers them as the do-nothing forms.
    OutsideServices(const Screen& screen, Log& log, PlatformRecord& record,
                    PrefsStore& rating_state, LocalLeaderboards& boards,
                    OutsideServicesSettings settings);
    OutsideServices(const OutsideServices&) = delete;
    OutsideServices& operator=(const OutsideServices&) = delete;

    Overlays& overlays() { return overlays_; }
    AlertDialog& dialog() { return overlays_.dialog(); }
    Browser& browser() { return browser_; }
    GameServices& game_services() { return game_services_; }
    RatingPrompt& rating_prompt() { return rating_prompt_; }
    CameraShaker& camera_shaker() { return camera_shaker_; }
    Vibration& vibration() { return vibration_; }
    Orientation& orientation() { return orientation_; }
    Advertising& advertising() { return advertising_; }

    // Every service here as a stand-in: answers where nothing else is provided. The overlays
    // are neither added to the frame nor take the pointer, so a dialog asked for is recorded
    // and never shown.
    void provide_stand_ins(Services& services);

    // What the achievements component calls when one completes: a toast that names it.
    std::function<void(const std::string& title)> achievement_toast();

  private:
    template <class Provide> void offer(Provide provide);

    Overlays overlays_;
    Browser browser_;
    GameServices game_services_;
    RatingPrompt rating_prompt_;
    CameraShaker camera_shaker_;
    Vibration vibration_;
    Orientation orientation_;
    Advertising advertising_;
};

} // namespace eng
