/*
 * Ties each interface component class to the name it is registered under, which need not resemble
 * the class: UiRect goes by "RectTransform".
 */
#include "platform/ui/register_ui.h"

#include "platform/engine/type_builder.h"
#include "platform/engine/type_registry.h"
#include "platform/ui/ui_back_key.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_event_trigger.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_landscape_rect.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_slider.h"
#include "platform/ui/ui_text.h"

namespace eng {

// Scenes refer to components by these strings, so changing one breaks the scenes that use it.
void register_ui_types(TypeRegistry& types) {
    types.add<UiRect>("RectTransform");
    types.add<UiText>("Text");
    types.add<UiImage>("Image");
    types.add<UiSlider>("Slider");
    types.add<UiButton>("Button");
    types.add<UiEventTrigger>("EventTrigger");
    types.add<UiBackKey>("BackKey");
    types.add<UiLandscapeRect>("LandscapeRect");
}

} // namespace eng
