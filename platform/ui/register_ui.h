#pragma once

namespace eng {

class TypeRegistry;

// The interface's component types under their scene names: "RectTransform", "Text", "Image",
// "Slider", "Button", "EventTrigger" and "BackKey".
void register_ui_types(TypeRegistry& types);

} // namespace eng
