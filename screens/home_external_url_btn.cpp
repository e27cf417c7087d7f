#include "screens/home_external_url_btn.h"

#include "platform/engine/type_builder.h"
#include "platform/engine/world.h"
#include "platform/services/browser.h"
#include "platform/services/rating_prompt.h"
#include "platform/ui/overlays/toasts.h"
#include "screens/home_addresses.h"

namespace dw {

void ExternalURLBTN::describe(eng::TypeBuilder<ExternalURLBTN>& t) {
    t.method("openTERMSandConditions", &ExternalURLBTN::openTERMSandConditions)
        .method("openFBAPPPAPP", &ExternalURLBTN::openFBAPPPAPP)
        .method("openInfoButton", &ExternalURLBTN::openInfoButton)
        .method("rateDriftwell", &ExternalURLBTN::rateDriftwell);
}

void ExternalURLBTN::openTERMSandConditions() {
    open(HomeAddresses::provided(world().services()).privacyPolicy);
}

void ExternalURLBTN::openFBAPPPAPP() {
    open(HomeAddresses::provided(world().services()).socialPage);
}

void ExternalURLBTN::openInfoButton() {
    open(HomeAddresses::provided(world().services()).makerSite);
}

void ExternalURLBTN::rateDriftwell() {
    world().services().get<eng::RatingPrompt>().show_now();
}

// The player hears back either way: a page opens outside the game, where it is easy to miss.
void ExternalURLBTN::open(const std::string& address) {
    bool opened = world().services().get<eng::Browser>().open(address);
    world().services().get<eng::Toasts>().show_toast(
        opened ? "Opened in your web browser" : "Could not open the page: no web browser answered");
}

} // namespace dw
