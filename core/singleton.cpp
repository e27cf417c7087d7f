#include "core/singleton.h"

#include "platform/engine/type_registry.h"
#include "platform/engine/world.h"

namespace dw {

eng::Component* SingletonBase::registered(const eng::World& world, std::type_index type) {
    return world.instance(type).get();
}

void SingletonBase::register_as(std::type_index type) {
    if (registered(world(), type)) {
        world().log().error("Trying to instantiate a second instance of singleton class " +
                            this->type().name);
        return;
    }
    world().set_instance(type, eng::Ref<eng::Component>(this));
}

void SingletonBase::unregister_as(std::type_index type) {
    // The registration of a dying instance already reads empty; drop it, but never a live one's
    // (a refused second instance going away).
    if (!registered(world(), type)) world().set_instance(type, nullptr);
}

} // namespace dw
