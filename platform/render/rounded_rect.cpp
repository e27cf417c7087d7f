/*
 * Describes one rounded rectangle in two ways, as a polygon outline and as rows of whole pixels,
 * both holding the radius to half the shorter side.
 */
#include "platform/render/rounded_rect.h"

#include <algorithm>
#include <cmath>

namespace eng {

std::vector<Vec2> rounded_rect_outline(const ScreenRect& r, float radius, int segments) {
    float rad = std::clamp(radius, 0.0f, std::min(r.w, r.h) * 0.5f);
    // Also keeps a zero `segments` from reaching the division below.
    if (rad <= 0.0f || segments < 1)
        return {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
    // Corner centres and the screen angle (y down) each arc starts at: top right, bottom right,
    // bottom left, top left.
    struct Corner {
        float cx, cy, start_deg;
    };
    const Corner corners[] = {{r.x + r.w - rad, r.y + rad, -90},
                              {r.x + r.w - rad, r.y + r.h - rad, 0},
                              {r.x + rad, r.y + r.h - rad, 90},
                              {r.x + rad, r.y + rad, 180}};
    std::vector<Vec2> out;
    out.reserve(4 * (segments + 1));
    for (const Corner& c : corners)
        for (int i = 0; i <= segments; ++i) {
            // With 8 segments, step 4 of the first arc is at -90 + 45 = -45 degrees, up and to the
            // right of its centre.
            float a = deg_to_rad(c.start_deg + 90.0f * i / segments);
            out.push_back({c.cx + rad * std::cos(a), c.cy + rad * std::sin(a)});
        }
    return out;
}

void rounded_rect_rows(const ScreenRect& r, float radius, std::vector<ScreenRect>& rows) {
    rows.clear();
    float rad = std::clamp(radius, 0.0f, std::min(r.w, r.h) * 0.5f);
    // Pixel i is covered when its centre i + 0.5 lies in [from, to).
    auto first = [](float from) { return std::ceil(from - 0.5f); };
    // For a span from 2.3 to 5.5 this gives 2 and 5: pixels 2 to 4, as centre 5.5 is already
    // outside.
    float top = first(r.y), bottom = first(r.y + r.h);
    for (float y = top; y < bottom; ++y) {
        float centre = y + 0.5f;
        // How far the row's centre lies beyond the corner centres, 0 between them. With radius 10
        // at y 0, row 0 has dy 9.5 and an inset of about 6.9.
        float dy = std::max({r.y + rad - centre, centre - (r.y + r.h - rad), 0.0f});
        float inset = rad - std::sqrt(std::max(rad * rad - dy * dy, 0.0f));
        float left = first(r.x + inset), right = first(r.x + r.w - inset);
        if (right <= left) continue;
        ScreenRect* last = rows.empty() ? nullptr : &rows.back();
        // Exact comparison works because these are whole numbers.
        if (last && last->x == left && last->w == right - left && last->y + last->h == y)
            last->h += 1;
        else
            rows.push_back({left, y, right - left, 1});
    }
}

} // namespace eng
