#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/type_registry.h"

namespace eng {

// A second placement for the object's UiRect, used while the screen is wider than tall: a
// screen laid out for a tall phone seldom fits a wide one by anchors alone. The UiRect's own
// values, read when the object is first switched on, are the tall placement.
class UiLandscapeRect : public Component {
  public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};

    static void describe(TypeBuilder<UiLandscapeRect>& t);

    void awake() override;
    void on_enable() override;
    void update() override;

  private:
    void apply();

    struct Placement {
        Vec2 anchor_min, anchor_max, pivot, position, size;
    };
    Placement tall_{};
    bool have_tall_ = false;
    int applied_ = -1; // -1 none yet, 0 tall, 1 wide
};

} // namespace eng
