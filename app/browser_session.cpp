/*
 * Plays sessions back to back when the browser owns the loop. Each callback plays one frame of the
 * current session; once that session ends, its ending decides whether a checked replay, the home
 * screen or nothing follows. The stage and the starting options serve the whole chain, while a
 * session lives only for its own part of it. A separate function answers the page's requests for a
 * dump or for finished writes.
 */
#include "app/browser_session.h"

#include "app/game.h"
#include "app/run_recording.h"
#include "app/session.h"
#include "app/sessions.h"
#include "app/stage.h"

#include <memory>
#include <string>

namespace app {

namespace {

class BrowserSessions {
  public:
    BrowserSessions(const Options& options, std::chrono::steady_clock::time_point started)
        : options_(options), started_(started) {
        load_stage(stage_, options.headless);
        start(options_);
    }

    // False when the last session is over.
    bool frame() {
        if (session_->play_frame()) return true;
        Ending ending = session_->close();
        // Emptied before the next start(): assigning a new session over a live one would build the
        // second while the first still held the stage.
        session_.reset();
        if (ending.closed) return false;
        // Tested before `watch`, so a replay that ends leads home even if its ending names another
        // run.
        if (showing_replay_) {
            start(going_home(options_));
        } else if (ending.watch) {
            Options replay = watching(options_, *ending.watch);
            std::string refusal;
            // A replay that does not match is not shown: home opens instead, with the refusal as
            // its notice.
            if (replay_matches(replay, stage_, started_, refusal))
                start(replay);
            else
                start(going_home(options_), refusal);
        } else {
            return false;
        }
        return true;
    }

  private:
    void start(const Options& options, const std::string& notice = {}) {
        showing_replay_ = options.replay.has_value();
        session_ = std::make_unique<Session>(options, stage_, started_);
        session_->open(notice);
    }

    const Options options_;
    std::chrono::steady_clock::time_point started_;
    Stage stage_;
    std::unique_ptr<Session> session_; // made from the stage: ended before it
    bool showing_replay_ = false;
};

} // namespace

int play_in_browser(const Options& options, std::chrono::steady_clock::time_point started) {
    auto sessions = std::make_shared<BrowserSessions>(options, started);
    // The callback holds its own share of the sessions, so they last as long as it does, even
    // after this function returns.
    run_in_browser([sessions] { return sessions->frame(); });
    return 0;
}

void answer_page(WebPage& page, Game& game, RunRecording* recording) {
    if (page.wants_dump())
        page.dump_written(game.write_dump(page.dump_file()), game.world().screen());
    if (page.wants_writes_done()) {
        game.database().flush();
        game.achievements().flush();
        if (recording) recording->flush();
        page.writes_done();
    }
}

} // namespace app
