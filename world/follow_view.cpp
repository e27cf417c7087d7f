#include "world/follow_view.h"

#include "platform/engine/type_builder.h"
#include "platform/engine/world.h"

namespace dw {

void FollowView::describe(eng::TypeBuilder<FollowView>& t) {
    t.field("view", &FollowView::view).field("height", &FollowView::height);
}

void FollowView::late_update() {
    if (!view) return; // the view may be destroyed first: then it stays where it is
    eng::Vec3 at = transform().position();
    transform().set_position({at.x, view->position().y + height, at.z});
}

} // namespace dw
