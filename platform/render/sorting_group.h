#pragma once

#include "platform/engine/component.h"
#include "platform/engine/type_registry.h"

#include <string>

namespace eng {

// Makes every sprite on its object and below sort as one unit at the group's layer and order;
// within the group they sort by their own layer and order.
class SortingGroup : public Component {
  public:
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    static void describe(TypeBuilder<SortingGroup>& t);
};

} // namespace eng
