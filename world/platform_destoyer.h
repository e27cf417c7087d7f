#pragma once

#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace dw {

// Sits on every slope segment and removes it once it lies above the point that trails the view.
class PlatformDestoyer : public eng::Component {
  public:
    eng::Ref<eng::GameObject> platform_destruction_point;

    static void describe(eng::TypeBuilder<PlatformDestoyer>& t);

    void start() override;
    void update() override;
};

} // namespace dw
