#pragma once

#include "platform/automation/best_run_viewer.h"
#include "platform/engine/platform_record.h"
#include "platform/services/outside_services.h"
#include "platform/store/achievements.h"
#include "platform/store/analytics.h"
#include "platform/store/database.h"
#include "platform/store/local_leaderboards.h"
#include "platform/store/prefs_store.h"

namespace eng {

class World;

// An in-memory or do-nothing form of every outside service, registered with a World as the one
// its code gets while nothing else is provided: the stores keep their values in memory only, the
// dialogs and the device calls are recorded here and go nowhere. Must outlive the World.
class StandInServices {
  public:
    explicit StandInServices(World& world);
    StandInServices(const StandInServices&) = delete;
    StandInServices& operator=(const StandInServices&) = delete;

    PlatformRecord& record() { return record_; }
    PrefsStore& prefs() { return prefs_; }

  private:
    PlatformRecord record_;
    Database database_;
    PrefsStore prefs_;
    PrefsStore rating_state_;
    Achievements achievements_;
    LocalLeaderboards leaderboards_;
    Analytics analytics_;
    OutsideServices outside_;
    NoBestRun best_run_viewer_;
};

} // namespace eng
