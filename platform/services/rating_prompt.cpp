/*
 * Decides when to ask for a rating and carries out the answer, keeping its lasting state under
 * three keys of the preference store. A request raises the counter, then `due` weighs the done
 * flag, the counter and the days. `show` builds a dialog whose buttons call back into this object,
 * so it must outlive an open dialog. Rate and never set the done flag, while later and a dismissal
 * put the counter back to 0.
 */
#include "platform/services/rating_prompt.h"

#include "platform/engine/platform_record.h"
#include "platform/services/browser.h"
#include "platform/store/prefs_store.h"
#include "platform/ui/overlays/alert_dialog.h"

#include <chrono>

namespace eng {

int64_t days_since_epoch_utc() {
    auto now = std::chrono::system_clock::now();
    return std::chrono::floor<std::chrono::days>(now.time_since_epoch()).count();
}

RatingPrompt::RatingPrompt(PrefsStore& state, AlertDialog& dialog, Browser& browser,
                           PlatformRecord& record, RatingPromptSettings settings, Today today)
    : prefs_(state), dialog_(dialog), browser_(browser), record_(record),
      settings_(std::move(settings)),
      today_(today ? std::move(today) : Today(days_since_epoch_utc)) {}

void RatingPrompt::note_first_start() {
    if (!prefs_.has(first_start_key)) prefs_.set_int(first_start_key, static_cast<int>(today_()));
}

bool RatingPrompt::due() const {
    if (prefs_.get_int(done_key, 0) != 0) return false;
    if (prefs_.get_int(requests_key, 0) < settings_.requests_needed) return false;
    if (!prefs_.has(first_start_key)) return false;
    // Day numbers are compared, not 24-hour spans: with 2 days needed and a first start on day
    // 100, day 101 is refused and day 102 passes.
    return today_() - prefs_.get_int(first_start_key) >= settings_.days_needed;
}

bool RatingPrompt::request_if_due() {
    note_first_start();
    // Counted before `due` is asked, so with 3 needed the third request can itself show the
    // prompt.
    prefs_.set_int(requests_key, prefs_.get_int(requests_key, 0) + 1);
    // Asked again while it is on screen (a second game-over), it does not stack a copy.
    bool shown = due() && !(showing_ && dialog_.is_showing(*showing_));
    record_.add("ratingPrompts", {{"request", "ifDue"}, {"shown", shown}});
    if (shown) show();
    return shown;
}

void RatingPrompt::show_now() {
    note_first_start();
    record_.add("ratingPrompts", {{"request", "now"}, {"shown", true}});
    show();
}

void RatingPrompt::show() {
    DialogRequest r;
    r.title = settings_.title;
    r.message = settings_.message;
    r.positive = {settings_.rate_label, [this] { rate(); }};
    r.neutral = {settings_.later_label, [this] { count_again("later"); }};
    r.negative = DialogButton{settings_.never_label, [this] { never(); }};
    r.on_cancel = [this] { count_again("dismissed"); };
    showing_ = dialog_.show(std::move(r));
}

void RatingPrompt::rate() {
    prefs_.set_int(done_key, 1);
    record_.add("ratingPrompts", {{"choice", "rate"}});
    browser_.open(settings_.store_url);
}

void RatingPrompt::count_again(const char* choice) {
    // The first-start day stays, so only the requests have to build up again.
    prefs_.set_int(requests_key, 0);
    record_.add("ratingPrompts", {{"choice", choice}});
}

void RatingPrompt::never() {
    prefs_.set_int(done_key, 1);
    record_.add("ratingPrompts", {{"choice", "never"}});
}

} // namespace eng
