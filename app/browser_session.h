#pragma once

#include "app/options.h"
#include "app/web_page.h"

#include <chrono>

namespace app {

class Game;
class RunRecording;

// The browser calls each frame itself, so its sessions follow one another from frame to frame:
// a best run asked for is checked and shown, then the home screen comes back, as on the desktop.
int play_in_browser(const Options& options, std::chrono::steady_clock::time_point started);

// After each frame in the browser, what the page's hooks asked for: a dump, or the writers to
// finish what they were given (`recording` may be null). The page itself copies the data
// directory to the browser's storage whenever a file in it changes.
void answer_page(WebPage& page, Game& game, RunRecording* recording);

} // namespace app
