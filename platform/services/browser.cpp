#include "platform/services/browser.h"

#include "platform/engine/log.h"
#include "platform/engine/platform_record.h"
#include "platform/ui/overlays/text_layout.h"

#include <algorithm>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace eng {

namespace {

constexpr size_t longest_address = 2048;

// A refused address may hold line feeds; the log gets it on one line.
std::string printable(std::string text) {
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    return text;
}

#ifdef __EMSCRIPTEN__
// In the browser the game's own page stays open: the address gets a new tab, with no way back
// to the game's page from it.
// (With noopener the browser tells nothing back, not even a blocked pop-up.)
bool open_in_new_tab(const std::vector<std::string>& argv) {
    EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener"); }, argv.back().c_str());
    return true;
}
#endif

} // namespace

bool is_web_address(const std::string& url) {
    if (url.size() > longest_address) return false;
    std::string head = to_capitals(url.substr(0, 8));
    if (!head.starts_with("HTTP://") && !head.starts_with("HTTPS://")) return false;
    size_t scheme_end = url.find("://") + 3;
    if (scheme_end >= url.size()) return false;
    return std::none_of(url.begin(), url.end(), [](char c) {
        auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7F;
    });
}

Browser::Browser(PlatformRecord& record, Log& log, bool headless, Spawn spawn)
    : record_(record), log_(log), headless_(headless), spawn_(std::move(spawn)) {
#ifdef __EMSCRIPTEN__
    if (!spawn_) spawn_ = open_in_new_tab;
#endif
    if (!spawn_)
        spawn_ = [this](const std::vector<std::string>& argv) { return spawner_.spawn(argv); };
}

bool Browser::open(const std::string& url) {
    const char* result = "opened";
    if (!is_web_address(url)) {
        result = "refused";
        log_.warning("browser: not an http or https address, not opened: " + printable(url));
    } else if (headless_) {
        result = "recorded";
    } else if (!spawn_({opener, url})) {
        result = "failed";
        log_.warning(std::string("browser: could not start ") + opener + " for " + url);
    }
    record_.add("openedAddresses", {{"url", url}, {"result", result}});
    return std::string_view(result) == "opened";
}

} // namespace eng
