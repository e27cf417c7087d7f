#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>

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
    // dump_written() tells the page where to read it.
    bool wants_dump() const;
    std::filesystem::path dump_file() const;
    void dump_written();
    // `settled` counts the store's writes that are done; when it has grown, the data directory
    // is copied to the browser's persistent storage (the page keeps one copy going at a time).
    void after_writes(std::uint64_t settled);

  private:
    std::uint64_t synced_ = 0;
};

// Hands the frame loop to the browser: `frame` runs once per display frame until it returns
// false, then `done` runs once. Outside the browser the frames simply run here, one after another.
void run_in_browser(std::function<bool()> frame, std::function<void()> done);

} // namespace app
