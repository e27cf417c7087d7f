#include "screens/register_screens.h"

#include "platform/engine/type_builder.h"
#include "screens/home_script.h"
#include "screens/ui_manager.h"

namespace dw {

void register_screens_types(eng::TypeRegistry& types) {
    types.add<UIManager>("UIManager");
    types.add<HomeScript>("HomeScript");
}

} // namespace dw
