#pragma once

#include "app/options.h"
#include "app/web_page.h"

#include <chrono>
#include <filesystem>
#include <functional>

namespace app {

class Game;

// The browser calls each frame of its one session; the stage and the session live, on the heap,
// as long as the frames go on. (Watching a replay is the desktop's.)
int play_in_browser(const Options& options, std::chrono::steady_clock::time_point started);

// After each frame in the browser: the page's test hook asks for dumps, and the data directory is
// copied to the browser's storage each time the writers have put something new on the disk.
void answer_page(WebPage& page, Game& game,
                 const std::function<void(const std::filesystem::path&)>& write_dump);

} // namespace app
