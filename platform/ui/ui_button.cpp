/*
 * Registers a button's fields by name and turns pointer events into its calls. An accepted press
 * sets `pressed_`, which `tint` reads to pick the colour, and a release or a switch-off clears it.
 */
#include "platform/ui/ui_button.h"

#include "platform/engine/type_builder.h"

namespace eng {

void UiButton::describe(TypeBuilder<UiButton>& t) {
    t.field("onClick", &UiButton::onClick)
        .field("onPress", &UiButton::onPress)
        .field("onRelease", &UiButton::onRelease)
        .field("interactable", &UiButton::interactable)
        .field("isDefault", &UiButton::isDefault)
        .field("normalColor", &UiButton::normalColor)
        .field("pressedColor", &UiButton::pressedColor);
}

void UiButton::on_pointer_down() {
    if (!interactable) return;
    pressed_ = true;
    onPress.invoke();
}

void UiButton::on_pointer_up() {
    bool was_pressed = pressed_;
    // Cleared before the calls run, so `onRelease` already finds the button unpressed. The release
    // does not look at `interactable`: a button made inactive while held still gets its
    // `onRelease`.
    pressed_ = false;
    if (was_pressed) onRelease.invoke();
}

void UiButton::on_disable() {
    // A button switched off while held comes back unpressed.
    pressed_ = false;
}

void UiButton::click() {
    if (interactable) onClick.invoke();
}

} // namespace eng
