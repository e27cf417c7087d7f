#include "screens/home_consent_popup.h"

#include "platform/engine/type_builder.h"
#include "platform/engine/world.h"
#include "platform/services/browser.h"
#include "platform/store/prefs_store.h"
#include "platform/ui/overlays/alert_dialog.h"
#include "screens/home_addresses.h"

namespace dw {

// No fields.
void ConsetFormPopup::describe(eng::TypeBuilder<ConsetFormPopup>&) {}

std::string ConsetFormPopup::message() {
    return "We do not sell personal information to third party vendors.\n\n"
           "Driftwell uses no outside service for performance monitoring or advertising: its "
           "records, leaderboards and play statistics stay on this device, and it sends nothing "
           "anywhere. \n\n"
           "More information can be found in our Privacy Policy.\n\n"
           "To continue playing,  you need to confirm that you have read and agree to our Privacy "
           "Policy. \n ";
}

void ConsetFormPopup::start() {
    eng::Services& services = world().services();
    auto* prefs = services.find<eng::PrefsStore>();
    if (prefs && prefs->get_int(consent_key, 0) != 0) return;
    auto* dialog = services.find<eng::AlertDialog>();
    if (!dialog) return;

    // The actions may run after this scene is gone: they hold services and the address only.
    auto* browser = services.find<eng::Browser>();
    std::string policy = HomeAddresses::provided(services).privacyPolicy;
    eng::DialogRequest request;
    request.title = title;
    request.message = message();
    request.positive = {accept_label, [prefs] {
                            if (prefs) prefs->set_int(consent_key, 1);
                        }};
    request.neutral = {policy_label, [browser, policy] {
                           if (browser) browser->open(policy);
                       }};
    dialog->show(std::move(request));
}

} // namespace dw
