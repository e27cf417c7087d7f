#pragma once

#include "platform/render/text_metrics.h"
#include "platform/render/ui_draw_list.h"

#include <string>
#include <vector>

namespace eng {
class World;
}

namespace test {

// One rectangle the player sees on the interface: a widget with a picture, a panel, a bar or a
// text, or one thing an overlay draws.
struct LayoutBox {
    std::string name;
    eng::ScreenRect rect;
    std::string text; // empty when it shows none
    float font_size = 0;
};

// Two boxes allowed to overlap, each named by a prefix of its name.
struct DeclaredOverlay {
    std::string over, under;
};

// Every switched-on widget with something to see, named by its path.
std::vector<LayoutBox> widget_boxes(const eng::World& world);

// What the modal layer draws over the widgets (dialogs, the leaderboards, toasts), named by the
// text they show. The full-screen backdrop, which holds everything, is left out.
std::vector<LayoutBox> overlay_boxes(const eng::World& world);

// What is wrong with one layer of boxes on a screen of `width` x `height`: a box partly off the
// screen, two boxes that overlap where neither holds the other and the pair is not declared, a
// text wider or taller than its box at its font size (measured with the real face). Empty when
// the layer reads cleanly.
std::vector<std::string> layout_faults(const std::vector<LayoutBox>& boxes, float width,
                                       float height, eng::TextMetrics& metrics,
                                       const std::vector<DeclaredOverlay>& declared = {});

} // namespace test
