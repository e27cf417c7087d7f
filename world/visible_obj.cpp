#include "world/visible_obj.h"

#include "platform/engine/type_builder.h"
#include "world/stage.h"

namespace dw {

void VisibleObj::describe(eng::TypeBuilder<VisibleObj>& t) {
    t.field("belongToStage", &VisibleObj::belong_to_stage)
        .field("stage", &VisibleObj::stage)
        .optional("left empty by a sprite that belongs to no stage");
}

void VisibleObj::on_became_invisible() {
    if (belong_to_stage && stage) stage->visible_object_disappear();
    // The report that switched the stage off leaves this sprite inactive in the hierarchy already.
    if (game_object().active_in_hierarchy()) game_object().set_active(false);
}

} // namespace dw
