/*
 * Builds the set of outside addresses from the defaults, replacing each one whose environment
 * variable holds a web address. Readers get the set through provided(), which looks in the
 * services and does not read the environment itself.
 */
#include "screens/home_addresses.h"

#include "platform/engine/log.h"
#include "platform/engine/services.h"
#include "platform/services/browser.h"

#include <cstdlib>

namespace dw {

namespace {

std::string system_variable(const char* name) {
    const char* value = std::getenv(name);
    // getenv gives null for an unset variable, and a std::string must not be built from null.
    return value ? value : "";
}

void override_from(const HomeAddresses::Lookup& lookup, const char* variable, std::string& address,
                   eng::Log& log) {
    std::string value = lookup(variable);
    // A variable set to nothing counts as unset: the default stays and nothing is logged.
    if (value.empty()) return;
    if (!eng::is_web_address(value)) {
        log.warning(std::string(variable) + " is not an http or https address; keeping " + address);
        return;
    }
    address = value;
}

} // namespace

HomeAddresses HomeAddresses::from_environment(eng::Log& log, const Lookup& lookup) {
    // Calling an empty std::function would throw, so an omitted lookup becomes the process
    // environment.
    Lookup read = lookup ? lookup : Lookup(system_variable);
    HomeAddresses a;
    override_from(read, privacy_policy_variable, a.privacyPolicy, log);
    override_from(read, social_page_variable, a.socialPage, log);
    override_from(read, maker_site_variable, a.makerSite, log);
    override_from(read, store_page_variable, a.storePage, log);
    override_from(read, board_server_variable, a.boardServer, log);
    // Removes every trailing slash, not just one; the empty test comes first because back() needs
    // a character.
    while (!a.boardServer.empty() && a.boardServer.back() == '/')
        a.boardServer.pop_back();
    return a;
}

HomeAddresses HomeAddresses::provided(const eng::Services& services) {
    const HomeAddresses* a = services.find<HomeAddresses>();
    return a ? *a : HomeAddresses{};
}

} // namespace dw
