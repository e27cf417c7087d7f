#pragma once

#include "platform/engine/input.h"
#include "platform/render/ui_draw_list.h"

namespace eng {

// Over a replay being shown: the badge that says so, and the one button that still answers,
// along the bottom, clear of the counters at the top and of the boost button.
ScreenRect replay_leave_button(const Screen& screen);
void draw_replay_badge(UiDrawList& list, const Screen& screen);

} // namespace eng
