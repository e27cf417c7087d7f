/*
 * Each call is written to both the platform record and the log, and connecting also stores the
 * consent text unchecked.
 */
#include "platform/services/advertising.h"

#include "platform/engine/log.h"
#include "platform/engine/platform_record.h"

namespace eng {

// A later call replaces the consent; nothing here sets connected_ back to false.
void Advertising::connect(const std::string& consent) {
    consent_ = consent;
    connected_ = true;
    record_.add("advertising", {{"call", "connect"}, {"consent", consent}});
    log_.info("advertising: connected with consent \"" + consent +
              "\"; no advertisements are shown in this build");
}

void Advertising::remove_banner() {
    record_.add("advertising", {{"call", "removeBanner"}});
    log_.info("advertising: asked to remove the banner; none is shown");
}

} // namespace eng
