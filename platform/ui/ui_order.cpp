/*
 * Lists the switched-on objects by walking down from each root, adding a parent before its
 * children.
 */
#include "platform/ui/ui_order.h"

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"

namespace eng {

namespace {

void add_subtree(GameObject& object, std::vector<GameObject*>& out) {
    // Returning here drops the whole subtree, so nothing below a destroyed object is listed.
    if (object.destroyed() || !object.active_in_hierarchy()) return;
    out.push_back(&object);
    for (GameObject* child : object.children())
        add_subtree(*child, out);
}

} // namespace

std::vector<GameObject*> ui_order(const World& world) {
    std::vector<GameObject*> out;
    for (GameObject* o : world.objects())
        if (!o->parent()) add_subtree(*o, out);
    return out;
}

} // namespace eng
