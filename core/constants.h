#pragma once

#include <string_view>

namespace dw {

// The names by which contacts are told apart, and four preference key names: the one place
// where these strings are spelled.
struct Constants {
    static constexpr std::string_view checkpoint_tag = "CPoint";
    static constexpr std::string_view danger_tag = "Danger";
    static constexpr std::string_view star_tag = "Star";
    static constexpr std::string_view star_burst_tag = "StarBurst";
    static constexpr std::string_view jump_tag = "Jump";
    static constexpr std::string_view bubble_tag = "Bubble";
    static constexpr std::string_view bullet_tag = "Bullet";
    static constexpr std::string_view donut_tag = "donut";
    static constexpr std::string_view sugar_tag = "sugar";
    static constexpr std::string_view chocolate_tag = "chocolate";
    static constexpr std::string_view enemy_truck_tag = "enemytruck";

    static constexpr std::string_view SOUND = "Sound";
    static constexpr std::string_view LAST_HEAD_ITEMS_INDEX = "lastHeadItemsIndex";
    static constexpr std::string_view LAST_FACE_ITEMS_INDEX = "lastFaceItemsIndex";
    // 1 when the player asked for less motion on screen; 0, the default, when missing.
    static constexpr std::string_view REDUCED_MOTION = "ReducedMotion";
    static constexpr int REDUCED_MOTION_DEFAULT = 0;

    Constants() = delete;
};

} // namespace dw
