#pragma once

#include "platform/engine/calls.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/type_registry.h"

namespace eng {

// A button: the scene wires its press, release and click to operations by name. A click is a
// press and a release on this same button. While held, its object's Image is tinted by
// `pressedColor`, otherwise by `normalColor`. A button that is not interactable still stops the
// presses that land on it, but calls nothing and never looks pressed. Enter presses the topmost
// switched-on button marked `isDefault` (a panel's main choice).
class UiButton : public Component {
  public:
    CallList onClick;
    CallList onPress;
    CallList onRelease;
    bool interactable = true;
    bool isDefault = false;
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};

    static void describe(TypeBuilder<UiButton>& t);

    void on_pointer_down() override;
    void on_pointer_up() override;
    void on_disable() override;
    // The release that ends this button's press came over the button.
    void click();

    bool pressed() const { return pressed_; }
    Color tint() const { return pressed_ ? pressedColor : normalColor; }

  private:
    bool pressed_ = false;
};

} // namespace eng
