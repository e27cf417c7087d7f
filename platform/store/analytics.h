#pragma once

#include "platform/automation/platform_record.h"
#include "platform/engine/type_registry.h"
#include "platform/store/database.h"
#include "platform/store/utc_time.h"

#include <string>

namespace eng {

// Analytics events, appended to the database (events table: type, name, parameters as JSON,
// UTC date) and listed in the platform record under "analyticsEvents".
class Analytics {
  public:
    Analytics(Database& database, PlatformRecord& record,
              WallClock clock = std::chrono::system_clock::now);

    // A level-completion event with one numeric parameter.
    void level_complete(std::string name, std::string parameter, double value);
    void event(std::string type, std::string name, Json parameters);

  private:
    Database& database_;
    PlatformRecord& record_;
    WallClock clock_;
};

} // namespace eng
