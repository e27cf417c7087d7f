/*
 * Exposes the group's layer name and order to the type system under their member names.
 */
#include "platform/render/sorting_group.h"

#include "platform/engine/type_builder.h"

namespace eng {

void SortingGroup::describe(TypeBuilder<SortingGroup>& t) {
    t.field("sortingLayerName", &SortingGroup::sortingLayerName)
        .field("sortingOrder", &SortingGroup::sortingOrder);
}

} // namespace eng
