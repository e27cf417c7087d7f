#pragma once

#include "platform/engine/type_registry.h"

#include <map>
#include <string>
#include <vector>

namespace eng {

// What the game asked of the outside components (leaderboards, achievements, analytics, vibration,
// camera shake, browser, rating prompt, advertising, orientation, sign-in), in order, so that the
// state dump can show it. Every platform component writes here whatever else it does.
class PlatformRecord {
  public:
    // Channels are written in the order they were first used; each keeps its most recent
    // `keep` entries and a count of all.
    void add(const std::string& channel, Json entry);
    size_t count(const std::string& channel) const;
    std::vector<Json> entries(const std::string& channel) const;
    Json to_json() const;

    static constexpr size_t keep = 200;

  private:
    struct Channel {
        size_t count = 0;
        std::vector<Json> recent;
    };
    std::vector<std::string> order_;
    std::map<std::string, Channel> channels_;
};

} // namespace eng
