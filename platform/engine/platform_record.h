#pragma once

#include "platform/engine/json.h"
#include "platform/engine/type_registry.h"

#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace eng {

// What the game asked of the outside components (leaderboards, achievements, analytics, vibration,
// camera shake, browser, rating prompt, advertising, orientation, sign-in), in order, so that the
// state dump can show it. Every platform component writes here whatever else it does.
class PlatformRecord {
  public:
    // One entry, its members in order. It becomes a JSON object only when the record is read:
    // some come every half second of play, and an object costs more to make than the rest of
    // that frame's work on it.
    using Entry = std::vector<std::pair<std::string, Json>>;

    // Channels are written in the order they were first used; each keeps its most recent
    // `keep` entries and a count of all.
    void add(const std::string& channel, Entry entry);
    size_t count(const std::string& channel) const;
    std::vector<Json> entries(const std::string& channel) const;
    Json to_json() const;

    static constexpr size_t keep = 200;

  private:
    struct Channel {
        size_t count = 0;
        std::deque<Entry> recent; // the oldest leaves from the front, once `keep` are held
    };
    std::vector<std::string> order_;
    std::map<std::string, Channel> channels_;
};

} // namespace eng
