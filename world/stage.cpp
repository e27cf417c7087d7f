#include "world/stage.h"

#include "platform/engine/type_builder.h"
#include "platform/render/sprite_renderer.h"
#include "world/visible_obj.h"

namespace dw {

void Stage::describe(eng::TypeBuilder<Stage>& t) {
    t.field("visibleObjects", &Stage::visibleObjects)
        .optional("gathered at start from the sprites under the stage")
        .field("objectsDisappear", &Stage::objectsDisappear)
        .method("SetUpForAllVisibleObjects", &Stage::SetUpForAllVisibleObjects)
        .method("VisibleObjectDisappear", &Stage::VisibleObjectDisappear);
}

void Stage::on_enable() {
    // On the first activation the sprites have not been gathered yet: nothing to do.
    if (!gathered_) return;
    for (auto it = visibleObjects.rbegin(); it != visibleObjects.rend(); ++it)
        if (*it) (*it)->game_object().set_active(true);
}

void Stage::SetUpForAllVisibleObjects() {
    auto sprites = game_object().get_components_in_children<eng::SpriteRenderer>(true);
    visibleObjects.assign(sprites.begin(), sprites.end());
    gathered_ = true;
    for (auto it = sprites.rbegin(); it != sprites.rend(); ++it) {
        VisibleObj* v = (*it)->game_object().add_component<VisibleObj>();
        v->SetStage(this);
    }
}

void Stage::VisibleObjectDisappear() {
    objectsDisappear += 1;
    if (objectsDisappear == static_cast<int>(visibleObjects.size())) {
        objectsDisappear = 0;
        game_object().set_active(false);
    }
}

} // namespace dw
