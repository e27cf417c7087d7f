/*
 * Compares the run in progress with records copied when the scene started. start() takes the
 * copies and hides the mark; update() picks the copy for the mode now stored. Because of the
 * copies, a record stored during the run does not hide the mark again.
 */
#include "screens/new_best_mark.h"

#include "core/game_controller.h"
#include "core/score_system.h"
#include "platform/engine/type_builder.h"

namespace dw {

void NewBestMark::describe(eng::TypeBuilder<NewBestMark>& t) {
    t.field("mark", &NewBestMark::mark);
}

void NewBestMark::start() {
    // Both modes: the casual switch may change the mode before the run begins.
    normal_at_start_ = {read_pref(world(), stored::HighVertScore),
                        read_pref(world(), stored::HighScore)};
    casual_at_start_ = {read_pref(world(), stored::casualHighVertScore),
                        read_pref(world(), stored::casualHighScore)};
    score_ = world().find_first<ScoreSystem>();
    mark->set_active(false);
}

void NewBestMark::update() {
    const GameController* game = GameController::instance_of(world());
    int distance = score_ ? score_->vert_score : 0;
    int stars = game ? game->total_stars : 0;
    const ModeRecords& before =
        read_pref(world(), stored::CasualMode) > 0 ? casual_at_start_ : normal_at_start_;
    // Either value is enough: against 120 and 30, a run at 121 and 5 shows the mark.
    bool record = distance > before.distance || stars > before.stars;
    if (mark->active_self() != record) mark->set_active(record);
}

} // namespace dw
