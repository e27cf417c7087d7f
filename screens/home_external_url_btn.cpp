/*
 * Turns button presses into pages in the player's web browser. Three handlers each look up one
 * address in HomeAddresses at the moment of the press and pass it to open(), which asks the
 * browser service and tells the player the result in a toast. The fourth goes straight to the
 * rating prompt and shows no toast of its own.
 */
#include "screens/home_external_url_btn.h"

#include "platform/engine/type_builder.h"
#include "platform/engine/world.h"
#include "platform/services/browser.h"
#include "platform/services/rating_prompt.h"
#include "platform/ui/overlays/toasts.h"
#include "screens/home_addresses.h"

namespace dw {

void ExternalURLBTN::describe(eng::TypeBuilder<ExternalURLBTN>& t) {
    t.method("openTERMSandConditions", &ExternalURLBTN::open_terms_and_conditions)
        .method("openFBAPPPAPP", &ExternalURLBTN::open_facebook_app)
        .method("openInfoButton", &ExternalURLBTN::open_info_button)
        .method("rateDriftwell", &ExternalURLBTN::rate_driftwell);
}

void ExternalURLBTN::open_terms_and_conditions() {
    open(HomeAddresses::provided(world().services()).privacyPolicy);
}

void ExternalURLBTN::open_facebook_app() {
    open(HomeAddresses::provided(world().services()).socialPage);
}

void ExternalURLBTN::open_info_button() {
    open(HomeAddresses::provided(world().services()).makerSite);
}

void ExternalURLBTN::rate_driftwell() {
    world().services().get<eng::RatingPrompt>().show_now();
}

// The player hears back either way: a page opens outside the game, where it is easy to miss.
void ExternalURLBTN::open(const std::string& address) {
    // The result picks the toast's text, so the browser is asked first.
    bool opened = world().services().get<eng::Browser>().open(address);
    world().services().get<eng::Toasts>().show_toast(
        opened ? "Opened in your web browser" : "Could not open the page: no web browser answered");
}

} // namespace dw
