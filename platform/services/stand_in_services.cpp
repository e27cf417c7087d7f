#include "platform/services/stand_in_services.h"

#include "platform/engine/world.h"

namespace eng {

namespace {

OutsideServicesSettings stand_in_settings() {
    OutsideServicesSettings settings;
    settings.headless = true;
    // A name that is not empty keeps the system's user name from being looked up.
    settings.player = "player";
    // First start and today are both day 0, so with the default `days_needed` of 2 the difference
    // stays 0 and the rating prompt does not come due.
    settings.today = [] { return int64_t{0}; };
    return settings;
}

} // namespace

StandInServices::StandInServices(World& world)
    : database_(Database::InMemory{}, world.log()), prefs_(database_, world.log()),
      rating_state_(database_, world.log(), "rating_prompt"),
      achievements_({}, world.log(), record_), leaderboards_(database_),
      analytics_(database_, record_), outside_(world.screen(), world.log(), record_, rating_state_,
                                               leaderboards_, stand_in_settings()) {
    Services& s = world.services();
    s.provide_stand_in(&record_);
    s.provide_stand_in(&prefs_);
    s.provide_stand_in(&achievements_);
    s.provide_stand_in(&leaderboards_);
    s.provide_stand_in(&analytics_);
    s.provide_stand_in<BestRunViewer>(&best_run_viewer_);
    outside_.provide_stand_ins(s);
}

} // namespace eng
