/*
 * Fills the registry it is given with the screens' component classes, each under a text name. The
 * names are plain strings and need not match the class: UiManager goes in as "UIManager" and
 * LaunchGameCenter as "launchGameCenter". Renaming a class therefore leaves its registered name as
 * it was.
 */
#include "screens/register_screens.h"

#include "platform/engine/type_builder.h"
#include "screens/achievements_button.h"
#include "screens/best_scores_text.h"
#include "screens/boost_button_look.h"
#include "screens/first_run_hint.h"
#include "screens/ghost_switch.h"
#include "screens/home_consent_popup.h"
#include "screens/home_external_url_btn.h"
#include "screens/home_game_center.h"
#include "screens/home_launch_game_center.h"
#include "screens/home_script.h"
#include "screens/new_best_mark.h"
#include "screens/player_customize.h"
#include "screens/reduced_motion.h"
#include "screens/todays_run.h"
#include "screens/ui_manager.h"
#include "screens/watch_best_run.h"

namespace dw {

void register_screens_types(eng::TypeRegistry& types) {
    types.add<UiManager>("UIManager");
    types.add<HomeScript>("HomeScript");
    types.add<ConsetFormPopup>("ConsetFormPopup");
    types.add<GameCenter>("GameCenter");
    types.add<LaunchGameCenter>("launchGameCenter");
    types.add<ExternalURLBTN>("ExternalURLBTN");
    // These four are aliases of one template with different DressPart arguments, which makes them
    // separate types, so each needs its own entry.
    types.add<PlayerCustomizeHat>("PlayerCustomizeHat");
    types.add<PlayerCustomizeGoggles>("PlayerCustomizeGoggles");
    types.add<PlayerCustomizeHead>("PlayerCustomizeHead");
    types.add<PlayerCustomizeScarf>("PlayerCustomizeScarf");
    types.add<ReducedMotionSwitch>("ReducedMotionSwitch");
    types.add<GhostSwitch>("GhostSwitch");
    types.add<WatchBestRun>("WatchBestRun");
    types.add<TodaysRun>("TodaysRun");
    types.add<BoostButtonLook>("BoostButtonLook");
    types.add<BestScoresText>("BestScoresText");
    types.add<NewBestMark>("NewBestMark");
    types.add<FirstRunHint>("FirstRunHint");
    // HowToPlayButton has no include of its own above; its declaration arrives through one of the
    // other headers.
    types.add<HowToPlayButton>("HowToPlayButton");
    types.add<AchievementsButton>("AchievementsButton");
}

} // namespace dw
