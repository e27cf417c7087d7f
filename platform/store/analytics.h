#pragma once

#include "platform/engine/type_registry.h"
#include "platform/store/database.h"
#include "platform/store/utc_time.h"

#include <string>

namespace eng {

class PlatformRecord;

// Analytics events, appended to the database (events table: type, name, parameters as JSON,
// UTC date) and listed in the platform record under "analyticsEvents". An event sent again and
// again without a pause (a game that reports a state on every frame it lasts) is stored once:
// a repeat of the event stored last, within `repeat_window` of its previous sending, is recorded
// but not stored, so the stored data grows with the states reported, not with the frames.
class Analytics {
  public:
    Analytics(Database& database, PlatformRecord& record,
              WallClock clock = std::chrono::system_clock::now);

    // A level-completion event with one numeric parameter.
    void level_complete(std::string name, std::string parameter, double value);
    void event(std::string type, std::string name, Json parameters);

    static constexpr std::chrono::seconds repeat_window{1};

  private:
    Database& database_;
    PlatformRecord& record_;
    WallClock clock_;
    std::string last_stored_; // type, name and parameters of the event stored last
    std::chrono::system_clock::time_point last_sent_;
};

} // namespace eng
