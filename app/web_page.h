#pragma once

#include "platform/engine/input.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace app {

// What the game and its page tell each other in the browser (web/page.js holds the page's
// side). Outside the browser there is no page, and nothing makes one.
class WebPage {
  public:
#ifdef __EMSCRIPTEN__
    static constexpr bool in_browser = true;
#else
    static constexpr bool in_browser = false;
#endif

    // The page's test hook asked for the state; it is to be written to dump_file(), then
    // dump_written() tells the page where to read it, or why it could not be written, and the
    // screen the state's interface is laid out on.
    bool wants_dump() const;
    std::filesystem::path dump_file() const;
    void dump_written(const std::optional<std::string>& error, const eng::Screen& screen);
    // A portrait screen 540 wide as tall as the page is: from 960 (a page of 9:16 or wider) to
    // tallest_portrait.
    static int portrait_height();
    // The page asked for the writers to finish; writes_done() says they have.
    bool wants_writes_done() const;
    void writes_done();
};

// Hands the frame loop to the browser: `frame` runs once per display frame until it returns
// false or throws, and the page is told when the first frame is drawn and when the last one was.
// Outside the browser the frames simply run here, one after another.
void run_in_browser(std::function<bool()> frame);

} // namespace app
