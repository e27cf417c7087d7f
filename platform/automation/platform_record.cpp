/*
 * Keeps a count and the latest entries for each channel; asking about a channel never written
 * gives zero or an empty list and does not create it.
 */
#include "platform/automation/platform_record.h"

namespace eng {

void PlatformRecord::add(const std::string& channel, Json entry) {
    auto [it, fresh] = channels_.try_emplace(channel);
    // Only a new channel gets here, so order_ holds each name once.
    if (fresh) order_.push_back(channel);
    Channel& c = it->second;
    ++c.count;
    c.recent.push_back(std::move(entry));
    // After 201 entries count is 201 while recent holds 200.
    if (c.recent.size() > keep) c.recent.erase(c.recent.begin());
}

size_t PlatformRecord::count(const std::string& channel) const {
    auto it = channels_.find(channel);
    return it == channels_.end() ? 0 : it->second.count;
}

std::vector<Json> PlatformRecord::entries(const std::string& channel) const {
    auto it = channels_.find(channel);
    return it == channels_.end() ? std::vector<Json>{} : it->second.recent;
}

Json PlatformRecord::to_json() const {
    Json out = Json::object();
    for (auto& name : order_) {
        const Channel& c = channels_.at(name);
        out[name] = {{"count", c.count}, {"recent", c.recent}};
    }
    return out;
}

} // namespace eng
