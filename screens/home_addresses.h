#pragma once

#include <functional>
#include <string>

namespace eng {
class Log;
class Services;
} // namespace eng

namespace dw {

// The outside pages the game opens, in one place. Each can be replaced from the environment, so
// a build for another store or site changes no code.
struct HomeAddresses {
    std::string privacyPolicy = "https://driftwell.example/privacy";
    std::string socialPage = "https://driftwell.example/community";
    std::string makerSite = "https://driftwell.example/";
    std::string storePage = "https://driftwell.example/rate";
    // The shared leaderboards' server; none by default, and then the boards stay on the device.
    std::string boardServer;

    // The environment variable that overrides each address, by member.
    static constexpr const char* privacy_policy_variable = "DRIFTWELL_PRIVACY_URL";
    static constexpr const char* social_page_variable = "DRIFTWELL_SOCIAL_URL";
    static constexpr const char* maker_site_variable = "DRIFTWELL_SITE_URL";
    static constexpr const char* store_page_variable = "DRIFTWELL_STORE_URL";
    static constexpr const char* board_server_variable = "DRIFTWELL_BOARD_URL";

    // Reads a variable; empty when it is not set.
    using Lookup = std::function<std::string(const char* name)>;

    // The defaults above with every override that is a web address; others are logged and left out.
    static HomeAddresses from_environment(eng::Log& log, const Lookup& lookup = {});
    // The addresses the program provided, or the defaults.
    static HomeAddresses provided(const eng::Services& services);
};

} // namespace dw
