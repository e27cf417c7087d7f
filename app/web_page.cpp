#include "app/web_page.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <cstdio>
#include <exception>

namespace app {

#ifdef __EMSCRIPTEN__

namespace {

struct BrowserLoop {
    std::function<bool()> frame;
    bool drawn = false;
};

// Whether the frame asks for another.
bool play(BrowserLoop& loop) {
    try {
        return loop.frame();
    } catch (const std::exception& e) {
        // As on the desktop, where run_program catches it: said, and the game ends.
        std::fprintf(stderr, "driftwell: %s\n", e.what());
        return false;
    }
}

void browser_frame(void* arg) {
    auto* loop = static_cast<BrowserLoop*>(arg);
    bool more = play(*loop);
    if (more && !loop->drawn) {
        loop->drawn = true;
        EM_ASM({ Module.driftwellFirstFrame(); });
    }
    if (more) return;
    emscripten_cancel_main_loop();
    delete loop;
    // The page's hooks answer no more from here: they say so rather than wait.
    EM_ASM({ Module.driftwellStopped(); });
}

} // namespace

bool WebPage::wants_dump() const {
    return EM_ASM_INT({ return Module.driftwellDumpWanted ? 1 : 0; }) != 0;
}

std::filesystem::path WebPage::dump_file() const {
    return "/tmp/driftwell-dump.json";
}

void WebPage::dump_written(const std::optional<std::string>& error, const eng::Screen& screen) {
    EM_ASM({ Module.driftwellDumpWritten(UTF8ToString($0), $1 ? UTF8ToString($1) : null, $2, $3); },
           dump_file().c_str(), error ? error->c_str() : nullptr, screen.width, screen.height);
}

bool WebPage::wants_writes_done() const {
    return EM_ASM_INT({ return Module.driftwellWritesWanted ? 1 : 0; }) != 0;
}

void WebPage::writes_done() {
    EM_ASM({ Module.driftwellWritesDone(); });
}

int WebPage::portrait_height() {
    return eng::portrait_height_for(EM_ASM_DOUBLE({ return window.innerWidth; }),
                                    EM_ASM_DOUBLE({ return window.innerHeight; }));
}

void run_in_browser(std::function<bool()> frame) {
    auto* loop = new BrowserLoop{std::move(frame)};
    // 0: at the display's own rate. The call does not return: main's stack is left behind.
    emscripten_set_main_loop_arg(browser_frame, loop, 0, 1);
}

#else

bool WebPage::wants_dump() const {
    return false;
}
std::filesystem::path WebPage::dump_file() const {
    return {};
}
void WebPage::dump_written(const std::optional<std::string>&, const eng::Screen&) {}
bool WebPage::wants_writes_done() const {
    return false;
}
void WebPage::writes_done() {}
int WebPage::portrait_height() {
    return eng::Screen{}.height;
}

void run_in_browser(std::function<bool()> frame) {
    while (frame()) {
    }
}

#endif

} // namespace app
