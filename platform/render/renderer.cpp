/*
 * Turns the world and the interface's draw list into Painter calls, for the display and for
 * screenshot files alike. The drawing step collects the draw list once, then hands the display and
 * each queued screenshot a callback that ends in paint(). There the camera gives a projection, the
 * letterbox carries its logical screen to output pixels, and the sprites are placed before
 * anything is drawn, so the painter can prepare their pictures ahead. Painting then goes from back
 * to front: background, sprites, outlines, interface.
 */
#include "platform/render/renderer.h"

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/render/camera.h"
#include "platform/render/display.h"
#include "platform/render/draw_order.h"
#include "platform/render/material.h"
#include "platform/render/painter.h"
#include "platform/render/sprite_renderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>

namespace eng {

namespace {

// The sprites the view shows, in draw order, with their corners in output pixels; the extra
// quads go in just before the first of the sprites they are to be under.
std::vector<SpriteOnQuad> place_sprites(World& world, DrawOrder& order, const SortingLayers& layers,
                                        const Projection& view, const Letterbox& box,
                                        const WorldQuads& extra) {
    std::vector<SpriteOnQuad> placed;
    Bounds visible = view.view();
    // Takes the corners by value and overwrites that copy, going from world units to the logical
    // screen and from there to output pixels.
    auto on_screen = [&](std::array<Vec2, 4> corners) {
        for (Vec2& c : corners)
            c = box.to_output(view.to_screen(c));
        return corners;
    };
    // With no extra quads this starts true, which spares each sprite the search through `under`.
    bool extra_placed = extra.quads.empty();
    auto place_extra = [&] {
        for (const WorldQuad& q : extra.quads)
            if (q.sprite) placed.push_back({q.sprite, on_screen(q.corners), q.color});
        extra_placed = true;
    };
    for (SpriteRenderer* s : order.update(world, layers)) {
        std::optional<Bounds> b = s->world_bounds();
        // Culling comes before the search in `under`, so a sprite outside the view cannot decide
        // where the extra quads go; the first visible one does.
        if (!b || !b->overlaps(visible)) continue;
        if (!extra_placed &&
            std::find(extra.under.begin(), extra.under.end(), s) != extra.under.end())
            place_extra();
        placed.push_back(
            {s->sprite, on_screen(s->world_corners()), sprite_vertex_color(s->material, s->color)});
    }
    // No sprite of `under` was drawn, so the extra quads end up on top of them all.
    if (!extra_placed) place_extra();
    return placed;
}

// Each edge as a thin quad, two output pixels wide.
void paint_outlines(const std::vector<WorldOutline>& outlines, const Projection& view,
                    Painter& painter, const Letterbox& box) {
    for (const WorldOutline& o : outlines) {
        std::array<Vec2, 4> c = o.corners;
        // Corners are converted before the edges are widened, so the lines keep their thickness at
        // any zoom.
        for (Vec2& p : c)
            p = box.to_output(view.to_screen(p));
        for (size_t i = 0; i < 4; ++i) {
            Vec2 a = c[i], b = c[(i + 1) % 4];
            float dx = b.x - a.x, dy = b.y - a.y;
            float len = std::sqrt(dx * dx + dy * dy);
            // An edge without length has no direction, and dividing by its length would give no
            // usable normal.
            if (len <= 0) continue;
            // The unit normal, one pixel to each side: an edge from (10, 20) to (110, 20) gives n
            // = (0, 1) and a quad from y 19 to y 21.
            Vec2 n{-dy / len, dx / len};
            painter.convex_polygon({{a.x - n.x, a.y - n.y},
                                    {b.x - n.x, b.y - n.y},
                                    {b.x + n.x, b.y + n.y},
                                    {a.x + n.x, a.y + n.y}},
                                   o.color);
        }
    }
}

void paint_ui(const UiDrawList& ui, Painter& painter, const Letterbox& box) {
    for (const UiDraw& d : ui.items) {
        ScreenRect r = box.to_output(d.rect);
        switch (d.kind) {
        case UiDraw::Kind::Panel:
            // A radius or font size is a length, so it takes the letterbox's scale but not its
            // offset.
            painter.panel(r, d.corner_radius * box.scale, d.color);
            break;
        case UiDraw::Kind::Image:
            if (d.sprite) painter.image(*d.sprite, r, d.color, d.preserve_aspect);
            break;
        case UiDraw::Kind::Text:
            painter.text(d.text, d.font_size * box.scale, d.color, r, d.align);
            break;
        }
    }
}

// The interface's images, where paint_ui() draws them.
std::vector<ImageInRect> ui_images(const UiDrawList& ui, const Letterbox& box) {
    std::vector<ImageInRect> images;
    for (const UiDraw& d : ui.items)
        if (d.kind == UiDraw::Kind::Image && d.sprite)
            images.push_back({d.sprite, box.to_output(d.rect), d.preserve_aspect});
    return images;
}

// The interface's texts with the sizes paint_ui() draws them at.
std::vector<std::pair<const std::string*, float>> ui_texts(const UiDrawList& ui,
                                                           const Letterbox& box) {
    // Holds pointers into `ui`, so the draw list must stay alive and unchanged while the result is
    // in use.
    std::vector<std::pair<const std::string*, float>> texts;
    for (const UiDraw& d : ui.items)
        if (d.kind == UiDraw::Kind::Text) texts.emplace_back(&d.text, d.font_size * box.scale);
    return texts;
}

} // namespace

void Renderer::paint(World& world, Painter& painter, const Letterbox& box,
                     const UiDrawList& ui) const {
    // Without a camera the background stays black and no sprites or outlines are drawn, but the
    // interface still is.
    Camera* cam = Camera::main(world);
    const Color black{0, 0, 0, 1};
    // The background as it shows over the black of the bars, so it can be written opaque.
    Color background = black;
    if (cam) {
        const Color& c = cam->backgroundColor;
        // Blending over black is a multiplication by alpha: (0.8, 0.4, 0.2) at alpha 0.5 becomes
        // (0.4, 0.2, 0.1), opaque.
        background = {c.r * c.a, c.g * c.a, c.b * c.a, 1};
    }
    std::vector<SpriteOnQuad> sprites;
    std::optional<Projection> view;
    if (cam) {
        view = cam->projection(view_offset_ ? view_offset_() : Vec2{});
        // Set before the sprites are placed, so culling tests against the turned and shifted view.
        view->rotation = view_rotation_ ? view_rotation_() : 0.0f;
        sprites = place_sprites(world, draw_order_, layers_, *view, box,
                                world_quads_ ? world_quads_() : WorldQuads{});
    }
    // Before the clear, which covers what it draws.
    painter.make_ahead(sprites, ui_images(ui, box),
                       painter.first_frame() ? ui_texts(ui, box)
                                             : std::vector<std::pair<const std::string*, float>>{});
    // Every pixel written once before the sprites: the background alone when the screen fills the
    // output, else the bars, then the background over the screen's area.
    bool bars = box.offset.x >= 0.5f || box.offset.y >= 0.5f;
    painter.clip(nullptr);
    painter.clear(bars ? black : background);
    ScreenRect area = box.area();
    // Keeps sprites that reach past the view's edge off the bars.
    painter.clip(&area);
    if (bars) painter.fill_rect(area, background);
    for (const SpriteOnQuad& s : sprites)
        painter.sprite_quad(*s.sprite, s.corners, s.vertex_color);
    if (view && outlines_) paint_outlines(outlines_(), *view, painter, box);
    paint_ui(ui, painter, box);
    painter.clip(nullptr);
}

UiDrawList Renderer::collect_ui() const {
    UiDrawList ui;
    if (ui_provider_) ui_provider_(ui);
    return ui;
}

// Failure is logged and counted here, for queued and immediate screenshots both.
bool Renderer::write(World& world, const UiDrawList& ui, const std::filesystem::path& file) {
    std::string error;
    PaintFn draw = [&](Painter& p, const Letterbox& box) { paint(world, p, box, ui); };
    if (display_.screenshot(world.screen(), draw, file, error)) return true;
    world.log().error("screenshot " + file.string() + " failed: " + error);
    ++failed_screenshots_;
    return false;
}

bool Renderer::write_screenshot(World& world, const std::filesystem::path& file) {
    return write(world, collect_ui(), file);
}

void Renderer::on_draw(World& world) {
    // Reset before the early return, so a frame that draws nothing reports 0 for both times.
    last_draw_us_ = last_step_us_ = 0;
    if (!display_.shows_frames() && screenshots_.empty()) return;
    auto step_begin = std::chrono::steady_clock::now();
    UiDrawList ui = collect_ui();
    // Only the drawing itself counts: a present that waits for the display is not work.
    PaintFn timed = [&](Painter& p, const Letterbox& box) {
        auto begin = std::chrono::steady_clock::now();
        paint(world, p, box, ui);
        // Adds up, in case the display calls back more than once. Screenshots go through write(),
        // whose callback is not timed, so they count in the step's time alone.
        last_draw_us_ +=
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin)
                .count();
    };
    if (display_.shows_frames()) display_.show(world.screen(), timed);
    // The queue is emptied before the first file is written: a request made meanwhile waits for
    // the next drawing step, and a failed file is not tried again.
    for (const auto& file : std::exchange(screenshots_, {}))
        write(world, ui, file);
    last_step_us_ =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - step_begin)
            .count();
}

} // namespace eng
