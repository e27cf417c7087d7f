/*
 * Asks for consent when the component starts, unless the stored value says it was already given.
 * The text is built around the board server's address, so that it tells whether replays leave the
 * device. The dialog's two actions carry what they need with them, one storing the consent and the
 * other opening the policy page.
 */
#include "screens/home_consent_popup.h"

#include "core/read_pref.h"
#include "platform/engine/type_builder.h"
#include "platform/engine/world.h"
#include "platform/services/browser.h"
#include "platform/ui/overlays/alert_dialog.h"
#include "screens/home_addresses.h"

namespace dw {

// No fields.
void ConsetFormPopup::describe(eng::TypeBuilder<ConsetFormPopup>&) {}

std::string ConsetFormPopup::message(const std::string& board_server) {
    // With a board server set, each run goes to it: the text says so rather than "nothing".
    std::string kept =
        board_server.empty()
            ? "records, leaderboards and play statistics stay on this device, and it sends "
              "nothing anywhere. "
            : "records and play statistics stay on this device; each run's replay, with the name "
              "it was played under, goes to the shared leaderboards at " +
                  board_server + ". ";
    return "We do not sell personal information to third party vendors.\n\n"
           "Driftwell uses no outside service for performance monitoring or advertising: its " +
           kept +
           "\n\n"
           "More information can be found in our Privacy Policy.\n\n"
           "To continue playing, you need to confirm that you have read and agree to our Privacy "
           "Policy.";
}

void ConsetFormPopup::start() {
    eng::Services& services = world().services();
    eng::PrefsStore* prefs = &services.get<eng::PrefsStore>();
    // Any value but 0 counts as consent; until the positive action stores 1, each start asks
    // again.
    if (read_pref(*prefs, stored::DriftwellConsent) != 0) return;

    // The actions may run after this scene is gone: they hold services and the address only.
    eng::Browser* browser = &services.get<eng::Browser>();
    HomeAddresses addresses = HomeAddresses::provided(services);
    // The neutral action captures its own copy of this string, since `addresses` ends with this
    // function.
    std::string policy = addresses.privacyPolicy;
    eng::DialogRequest request;
    request.title = title;
    request.message = message(addresses.boardServer);
    // Captures the pointer and not `this`, so the preferences store must outlive the dialog.
    request.positive = {accept_label, [prefs] { write_pref(*prefs, stored::DriftwellConsent, 1); }};
    // Opening the policy stores nothing, so reading it does not count as agreeing.
    request.neutral = {policy_label, [browser, policy] { browser->open(policy); }};
    services.get<eng::AlertDialog>().show(std::move(request));
}

} // namespace dw
