/*
 * Chooses between the browser's loop and the desktop sessions, and turns an exception from either
 * into a message on stderr and an exit code.
 */
#include "app/program.h"

#include "app/browser_session.h"
#include "app/sessions.h"
#include "app/web_page.h"
#include "platform/automation/replay.h"
#include "platform/automation/script.h"
#include "platform/engine/scene_data.h"

#include <cstdio>
#include <exception>

namespace app {

int run_program(const Options& options, std::chrono::steady_clock::time_point started) {
    try {
        if (WebPage::in_browser) return play_in_browser(options, started);
        return Sessions(options, started).run();
    } catch (const eng::ReplayError& e) {
        std::fprintf(stderr, "driftwell: %s\n", e.what());
        // The same code check_ending gives for a replay that ends differently; the handlers below
        // fall through to 1.
        return 3;
    } catch (const eng::SceneError& e) {
        std::fprintf(stderr, "driftwell: %s\n", e.what());
    } catch (const eng::ScriptError& e) {
        std::fprintf(stderr, "driftwell: %s\n", e.what());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "driftwell: %s\n", e.what());
    }
    return 1;
}

} // namespace app
