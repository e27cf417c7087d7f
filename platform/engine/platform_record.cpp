/*
 * Keeps a log of recent entries per channel beside a running total. The map finds a channel by
 * name while order_ remembers first use, so add writes to both and to_json can list channels in
 * that order. Entries stay plain pairs until entries or to_json turns them into JSON.
 */
#include "platform/engine/platform_record.h"

namespace eng {

void PlatformRecord::add(const std::string& channel, Entry entry) {
    auto [it, fresh] = channels_.try_emplace(channel);
    if (fresh) order_.push_back(channel);
    Channel& c = it->second;
    // The count runs on past keep: after 250 adds it reads 250, while recent holds the last 200.
    ++c.count;
    c.recent.push_back(std::move(entry));
    if (c.recent.size() > keep) c.recent.pop_front();
}

size_t PlatformRecord::count(const std::string& channel) const {
    auto it = channels_.find(channel);
    return it == channels_.end() ? 0 : it->second.count;
}

namespace {

Json object_of(const PlatformRecord::Entry& entry) {
    Json out = Json::object();
    for (auto& [key, value] : entry)
        out[key] = value;
    return out;
}

} // namespace

std::vector<Json> PlatformRecord::entries(const std::string& channel) const {
    std::vector<Json> out;
    auto it = channels_.find(channel);
    if (it != channels_.end())
        for (const Entry& e : it->second.recent)
            out.push_back(object_of(e));
    return out;
}

Json PlatformRecord::to_json() const {
    Json out = Json::object();
    for (auto& name : order_) {
        // Every name in order_ has its channel, since add puts in both together, so at finds it.
        const Channel& c = channels_.at(name);
        Json recent = Json::array();
        for (const Entry& e : c.recent)
            recent.push_back(object_of(e));
        out[name] = {{"count", c.count}, {"recent", std::move(recent)}};
    }
    return out;
}

} // namespace eng
