#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace eng {

class AlertDialog;
class Browser;
class PlatformRecord;
class PrefsStore;

// What the rating prompt says and where its rate button leads: the program's to choose.
struct RatingPromptSettings {
    std::string title;
    std::string message;
    std::string rate_label;
    std::string later_label;
    std::string never_label;
    std::string store_url;
    int requests_needed = 3; // asked to show itself this many times (a game-over each) ...
    int days_needed = 2;     // ... and this many days since the first start
};

// The app-rating prompt, an alert dialog with rate, later and never. Asked when it may show
// itself, it shows only when it has been asked often enough, long enough after the first start,
// and never after the player rated or said never. Its counters live in a key-value table of their
// own, apart from the game's preferences. Later (or a dismissal) starts the count of requests
// again.
class RatingPrompt {
  public:
    // Days since 1970-01-01, UTC.
    using Today = std::function<int64_t()>;
    static constexpr const char* requests_key = "requests";
    static constexpr const char* first_start_key = "firstStart";
    static constexpr const char* done_key = "done";

    RatingPrompt(PrefsStore& state, AlertDialog& dialog, Browser& browser, PlatformRecord& record,
                 RatingPromptSettings settings, Today today = {});

    // Remembers the day of the first start, once.
    void note_first_start();
    // Counts one request and shows the prompt when its conditions now hold; true when shown.
    bool request_if_due();
    // Shows the prompt whatever the conditions.
    void show_now();
    bool due() const;

  private:
    void show();
    void rate();
    void count_again(const char* choice);
    void never();

    PrefsStore& prefs_;
    AlertDialog& dialog_;
    Browser& browser_;
    PlatformRecord& record_;
    RatingPromptSettings settings_;
    Today today_;
    std::optional<uint64_t> showing_; // the dialog showing of the prompt, if one may be open
};

int64_t days_since_epoch_utc();

} // namespace eng
