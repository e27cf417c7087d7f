/*
 * Checks that the trigger boxes in the run scene and its templates match what the player sees. It
 * works on the scene JSON alone, without running a world: areas_in pairs each trigger box with the
 * sprite that pictures it, to_picture carries points of the box into that sprite's units, and the
 * test samples a grid of such points against the sprite's alpha. A trigger with no clear picture
 * is left out of the check.
 */
#include "platform/engine/assets.h"
#include "platform/render/sprite_alpha.h"
#include "tests/support/temp_dir.h"

#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

// The defaults leave a point where it is, which is what a sprite on the trigger's own object
// needs.
struct Placement {
    eng::Vec2 position;
    float rotation = 0; // degrees
    eng::Vec2 scale{1, 1};
};

// A missing key arrives here as a null value, which is no array, so it takes the fallback.
eng::Vec2 vec(const json& j, eng::Vec2 fallback) {
    return j.is_array() ? eng::Vec2{j[0].get<float>(), j[1].get<float>()} : fallback;
}

Placement placement_of(const json& object) {
    return {vec(object.value("position", json()), {0, 0}), object.value("rotation", 0.0f),
            vec(object.value("scale", json()), {1, 1})};
}

// The result points into the scene's JSON and is valid only while that scene lives; areas_in
// copies what it needs before returning.
const json* component(const json& object, const std::string& type) {
    for (const json& c : object["components"])
        if (c["type"] == type) return &c;
    return nullptr;
}

// The "parent" value is taken as the parent's whole path, so one join is enough at any depth.
std::string path_of(const json& object) {
    return object.contains("parent")
               ? object["parent"].get<std::string>() + "/" + object["name"].get<std::string>()
               : object["name"].get<std::string>();
}

// A trigger area and the picture it stands for: the sprite on its own object, or the one child
// that draws something other than a shadow (the character's rig, the yeti's body, the ball).
struct Area {
    std::string where;
    std::string sprite;
    eng::Vec2 size, offset;
    Placement picture;  // of the sprite's object, in the trigger's object
    eng::Vec2 drawn_as; // the renderer's size; zero parts take the sprite's own
};

// A child named "Sprite" wins at once. Otherwise there must be exactly one child with a renderer
// outside the "Shadows" layer: with none or several the picture is ambiguous and the result is
// null.
const json* picture_child(const json& scene, const json& object) {
    const json* found = nullptr;
    int pictures = 0;
    for (const json& child : scene["objects"]) {
        const json* r = component(child, "SpriteRenderer");
        if (child.value("parent", "") != path_of(object) || !r ||
            (*r)["fields"].value("sortingLayerName", "") == "Shadows")
            continue;
        if (child["name"] == "Sprite") return &child;
        found = &child;
        ++pictures;
    }
    return pictures == 1 ? found : nullptr;
}

std::vector<Area> areas_in(const std::filesystem::path& file) {
    json scene = json::parse(test::read_file(file));
    std::vector<Area> found;
    for (const json& o : scene["objects"]) {
        const json* box = component(o, "BoxCollider2D");
        if (!box || !box->contains("fields") || !(*box)["fields"].value("isTrigger", false))
            continue;
        const json& f = (*box)["fields"];
        // Fields the scene leaves out count as a box of 1 by 1 with no offset.
        Area a{
            file.filename().string() + ": " + path_of(o), "", vec(f.value("size", json()), {1, 1}),
            vec(f.value("offset", json()), {0, 0}),       {}, {}};
        const json* holder = component(o, "SpriteRenderer") ? &o : picture_child(scene, o);
        if (!holder) continue;
        const json& r = (*component(*holder, "SpriteRenderer"))["fields"];
        a.sprite = r["sprite"].get<std::string>();
        a.drawn_as = vec(r.value("size", json()), {0, 0});
        if (holder != &o) a.picture = placement_of(*holder);
        found.push_back(a);
    }
    return found;
}

// A point of the trigger's object, in the picture's own units.
eng::Vec2 to_picture(const Area& a, const eng::Sprite& s, eng::Vec2 p) {
    // Undoes the child's placement in reverse order: position, then turn, then scale. For a child
    // at (1, 0), turned 90 degrees and scaled by 2, the point (1, 2) becomes (0, 2), then (2, 0),
    // then (1, 0).
    p = {p.x - a.picture.position.x, p.y - a.picture.position.y};
    float r = -a.picture.rotation * 3.14159265f / 180;
    p = {p.x * std::cos(r) - p.y * std::sin(r), p.x * std::sin(r) + p.y * std::cos(r)};
    p = {p.x / a.picture.scale.x, p.y / a.picture.scale.y};
    // A renderer size stretches the sprite: drawn 4 wide from a sprite 2 wide, sx is 2 and a point
    // at x = 1 falls on 0.5 of the sprite.
    float sx = a.drawn_as.x > 0 ? a.drawn_as.x / s.width() : 1;
    float sy = a.drawn_as.y > 0 ? a.drawn_as.y / s.height() : 1;
    return {p.x / sx, p.y / sy};
}

// What looks like a hit must be a hit, and a near miss a miss: every trigger area lies inside its
// picture's visible shape, stands mostly on it, and covers a fair share of it.
TEST(TriggerAreas, AreDrawnFromTheVisibleShapesOfTheirSprites) {
    eng::Assets assets;
    assets.scan_sprites(eng::data_root() / "assets" / "sprites");
    std::vector<Area> areas = areas_in(eng::data_root() / "scenes" / "run.json");
    for (auto& entry :
         std::filesystem::directory_iterator(eng::data_root() / "scenes" / "templates")) {
        std::vector<Area> more = areas_in(entry.path());
        areas.insert(areas.end(), more.begin(), more.end());
    }
    // Without this a scan that found no triggers would pass, since the loop below would check
    // nothing.
    ASSERT_GT(areas.size(), 50u);
    std::map<std::string, std::optional<eng::SpriteAlpha>> pictures;
    for (const Area& a : areas) {
        const eng::Sprite* s = assets.sprite(a.sprite);
        ASSERT_NE(s, nullptr) << a.where;
        // Several areas share a sprite, so its alpha is loaded once and kept by name.
        auto& alpha = pictures[a.sprite];
        std::string error;
        if (!alpha) alpha = eng::SpriteAlpha::load(*s, error);
        ASSERT_TRUE(alpha) << error;
        std::optional<eng::Bounds> shape = alpha->opaque_box(0.5f);
        ASSERT_TRUE(shape) << a.sprite;

        const int n = 24;
        int on = 0, outside = 0;
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) {
                // Samples the centres of 24 by 24 cells: the first lies at -0.479 of the size from
                // the middle and the last at +0.479, so the very edge of the box is not tested.
                eng::Vec2 q{a.offset.x + a.size.x * ((i + 0.5f) / n - 0.5f),
                            a.offset.y + a.size.y * ((j + 0.5f) / n - 0.5f)};
                eng::Vec2 p = to_picture(a, *s, q);
                on += alpha->at(p) >= 0.5f;
                outside += p.x < shape->min.x || p.x > shape->max.x || p.y < shape->min.y ||
                           p.y > shape->max.y;
            }
        float coverage = static_cast<float>(on) / (n * n);
        // The difference of the two mapped points is the box's size in sprite units; the picture's
        // position cancels out. Under a turn that difference mixes width and height, hence the
        // separate case below.
        eng::Vec2 far = to_picture(a, *s, a.size), near = to_picture(a, *s, {0, 0});
        float area = std::abs((far.x - near.x) * (far.y - near.y));
        if (a.picture.rotation != 0) area = a.size.x * a.size.y; // a turn keeps the area
        // Measured against the rectangle around the visible shape, not its visible pixels: a box
        // of 1 by 1 in a shape 2 by 2 gives 0.25.
        float share = area / ((shape->max.x - shape->min.x) * (shape->max.y - shape->min.y));
        EXPECT_EQ(outside, 0) << a.where << " (" << a.sprite
                              << ") reaches past its picture, seen in [" << shape->min.x << ", "
                              << shape->min.y << "] to [" << shape->max.x << ", " << shape->max.y
                              << "]";
        // Of 576 samples at least 404 must fall on visible pixels.
        EXPECT_GE(coverage, 0.7f) << a.where << " (" << a.sprite << ") stands on empty space";
        EXPECT_GE(share, 0.2f) << a.where << " (" << a.sprite << ") covers too little of it";
    }
}

} // namespace
