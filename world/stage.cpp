/*
 * Gathers the sprites under the stage and gives each one's object a VisibleObj that reports back
 * when it leaves the view. The stage counts these reports and goes inactive when they match the
 * number gathered. Activating it again runs on_enable(), which brings the sprites back.
 */
#include "world/stage.h"

#include "platform/engine/type_builder.h"
#include "platform/render/sprite_renderer.h"
#include "world/visible_obj.h"

namespace dw {

void Stage::describe(eng::TypeBuilder<Stage>& t) {
    t.field("visibleObjects", &Stage::visible_objects)
        .optional("gathered at start from the sprites under the stage")
        .field("objectsDisappear", &Stage::objects_disappear)
        .method("SetUpForAllVisibleObjects", &Stage::set_up_for_all_visible_objects)
        .method("VisibleObjectDisappear", &Stage::visible_object_disappear);
}

void Stage::on_enable() {
    // On the first activation the sprites have not been gathered yet: nothing to do.
    if (!gathered_) return;
    // Each VisibleObj switches off its own object, so activating the stage alone would not show
    // the sprites again.
    for (auto it = visible_objects.rbegin(); it != visible_objects.rend(); ++it)
        if (*it) (*it)->game_object().set_active(true);
}

void Stage::set_up_for_all_visible_objects() {
    auto sprites = game_object().get_components_in_children<eng::SpriteRenderer>(true);
    visible_objects.assign(sprites.begin(), sprites.end());
    gathered_ = true;
    for (auto it = sprites.rbegin(); it != sprites.rend(); ++it) {
        VisibleObj* v = (*it)->game_object().add_component<VisibleObj>();
        v->set_stage(this);
    }
}

void Stage::visible_object_disappear() {
    objects_disappear += 1;
    if (objects_disappear == static_cast<int>(visible_objects.size())) {
        // Reset before switching off, so the next activation counts from zero.
        objects_disappear = 0;
        game_object().set_active(false);
    }
}

} // namespace dw
