#pragma once

#include "platform/engine/subsystem.h"
#include "platform/render/draw_order.h"
#include "platform/render/letterbox.h"
#include "platform/render/sorting_layers.h"
#include "platform/render/ui_draw_list.h"

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace eng {

class Display;
class Painter;

// A quadrilateral drawn over the world as an outline, corners in world units (a debug view).
struct WorldOutline {
    std::array<Vec2, 4> corners;
    Color color;
};

class SpriteRenderer;
struct Sprite;

// Pictures drawn among the world's sprites without being part of the world (a ghost): corners in
// world units, drawn just under the first of `under` that is drawn, else over every sprite.
struct WorldQuad {
    const Sprite* sprite = nullptr;
    std::array<Vec2, 4> corners;
    Color color;
};
struct WorldQuads {
    std::vector<WorldQuad> quads;
    std::vector<const SpriteRenderer*> under;
};

// Draws the world through the main camera (its background, then the sprites in draw order), then
// the user interface's draw list over it, on the display each frame it shows frames, and into
// PNG files when a screenshot is asked for.
class Renderer : public Subsystem {
  public:
    explicit Renderer(Display& display) : display_(display) {}

    void set_sorting_layers(std::vector<std::string> names) {
        layers_ = SortingLayers(std::move(names));
    }
    const SortingLayers& sorting_layers() const { return layers_; }
    // Fills the user interface's draw list for the frame being drawn.
    void set_ui_provider(std::function<void(UiDrawList&)> provider) {
        ui_provider_ = std::move(provider);
    }
    // An offset, in world units, added to the camera's place for drawing only (camera shake).
    void set_view_offset_provider(std::function<Vec2()> provider) {
        view_offset_ = std::move(provider);
    }
    // A turn, in degrees about the view axis, of the drawn view only (camera shake).
    void set_view_rotation_provider(std::function<float()> provider) {
        view_rotation_ = std::move(provider);
    }

    // Outlines drawn over the sprites, under the interface; none unless set.
    void set_outline_provider(std::function<std::vector<WorldOutline>()> provider) {
        outlines_ = std::move(provider);
    }
    // Pictures drawn with the sprites, under the outlines and the interface; none unless set.
    void set_world_quads_provider(std::function<WorldQuads()> provider) {
        world_quads_ = std::move(provider);
    }
    // Written at this frame's drawing step, in the order asked.
    void request_screenshot(std::filesystem::path file) { screenshots_.push_back(std::move(file)); }
    // Draws the world as it stands and writes it now; false, with the reason in the log, on
    // failure.
    bool write_screenshot(World& world, const std::filesystem::path& file);
    // How many screenshots, asked for or written now, could not be written.
    size_t failed_screenshots() const { return failed_screenshots_; }

    void on_draw(World& world) override;
    // The last frame's painting, in microseconds; 0 when nothing was drawn.
    double last_draw_us() const { return last_draw_us_; }
    // The whole drawing step of the last frame: painting, presenting (which may wait for the
    // display) and screenshots.
    double last_step_us() const { return last_step_us_; }

    // One frame onto any painter; used by both the display and the screenshots.
    void paint(World& world, Painter& painter, const Letterbox& box, const UiDrawList& ui) const;

  private:
    UiDrawList collect_ui() const;
    bool write(World& world, const UiDrawList& ui, const std::filesystem::path& file);

    Display& display_;
    SortingLayers layers_;
    mutable DrawOrder draw_order_; // kept sorted from frame to frame; painting reorders it
    std::function<void(UiDrawList&)> ui_provider_;
    std::function<Vec2()> view_offset_;
    std::function<float()> view_rotation_;
    std::function<std::vector<WorldOutline>()> outlines_;
    std::function<WorldQuads()> world_quads_;
    std::vector<std::filesystem::path> screenshots_;
    double last_draw_us_ = 0;
    double last_step_us_ = 0;
    size_t failed_screenshots_ = 0;
};

} // namespace eng
