/*
 * Polls the records on each update and rewrites the label only when they differ from those last
 * shown.
 */
#include "screens/best_scores_text.h"

#include "core/read_pref.h"
#include "platform/engine/type_builder.h"
#include "platform/ui/ui_text.h"
#include "screens/mode_records.h"

#include <string>

namespace dw {

void BestScoresText::describe(eng::TypeBuilder<BestScoresText>& t) {
    t.field("label", &BestScoresText::label);
}

void BestScoresText::update() {
    ModeRecords best = mode_records(world());
    // An empty shown_ equals no record, so the first update writes the label even when both
    // records are 0.
    if (shown_ == best) return;
    shown_ = best;
    label->set_text("BEST RUN " + std::to_string(best.distance) + "   MOST STARS " +
                    std::to_string(best.stars));
}

} // namespace dw
