#include "app/browser_session.h"

#include "app/game.h"
#include "app/session.h"
#include "app/stage.h"

#include <memory>

namespace app {

int play_in_browser(const Options& options, std::chrono::steady_clock::time_point started) {
    auto stage = std::make_shared<Stage>();
    load_stage(*stage, options.headless);
    auto session = std::make_shared<Session>(options, *stage, started);
    session->open();
    run_in_browser([session] { return session->play_frame(); },
                   [session, stage] { session->close(); });
    return 0;
}

void answer_page(WebPage& page, Game& game,
                 const std::function<void(const std::filesystem::path&)>& write_dump) {
    if (page.wants_dump()) {
        write_dump(page.dump_file());
        page.dump_written();
    }
    page.after_writes(game.database().settled_writes() + game.achievements().settled_saves());
}

} // namespace app
