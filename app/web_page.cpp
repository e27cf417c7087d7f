/*
 * The frame loop and the messages to the page come in two builds. In the browser, browser_frame()
 * is called back for each frame until the game ends, and the page is reached through functions on
 * Module; elsewhere the loop runs in place and the messages do nothing beyond noting the settled
 * count.
 */
#include "app/web_page.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <cstdio>
#include <exception>
#include <memory>

namespace app {

#ifdef __EMSCRIPTEN__

namespace {

struct BrowserLoop {
    std::function<bool()> frame;
    std::function<void()> done;
};

void browser_frame(void* arg) {
    auto* loop = static_cast<BrowserLoop*>(arg);
    try {
        if (loop->frame()) return;
    } catch (const std::exception& e) {
        // As on the desktop, where run_program catches it: said, and the game ends.
        std::fprintf(stderr, "driftwell: %s\n", e.what());
    }
    emscripten_cancel_main_loop();
    // Reached when frame() returns false or throws a standard exception. Ownership is taken before
    // done() runs, so the loop is freed even if done() throws.
    std::unique_ptr<BrowserLoop> ended(loop);
    ended->done();
}

} // namespace

bool WebPage::wants_dump() const {
    return EM_ASM_INT({ return Module.driftwellDumpWanted ? 1 : 0; }) != 0;
}

std::filesystem::path WebPage::dump_file() const {
    return "/tmp/driftwell-dump.json";
}

void WebPage::dump_written() {
    EM_ASM({ Module.driftwellDumpWritten(UTF8ToString($0)); }, dump_file().c_str());
}

void WebPage::after_writes(std::uint64_t settled) {
    // An unchanged count means nothing new to copy, so calling this every frame starts no needless
    // copies.
    if (settled == synced_) return;
    synced_ = settled;
    EM_ASM({ Module.driftwellSyncData(); });
}

void run_in_browser(std::function<bool()> frame, std::function<void()> done) {
    // On the heap because browser_frame() uses it long after this call's stack is gone, and frees
    // it there.
    auto* loop = new BrowserLoop{std::move(frame), std::move(done)};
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
void WebPage::dump_written() {}
void WebPage::after_writes(std::uint64_t settled) {
    synced_ = settled;
}

void run_in_browser(std::function<bool()> frame, std::function<void()> done) {
    // An exception from a frame goes straight to the caller here, and done() is then not run.
    while (frame()) {
    }
    done();
}

#endif

} // namespace app
