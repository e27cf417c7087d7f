#pragma once

#include <string_view>

namespace dw {

// The names by which contacts are told apart, and four preference key names: the one place
// where these strings are spelled.
struct Constants {
    static constexpr std::string_view tag_1 = "CPoint";
    static constexpr std::string_view tag_2 = "Danger";
    static constexpr std::string_view tag_3 = "Star";
    static constexpr std::string_view tag_4 = "StarBurst";
    static constexpr std::string_view tag_5 = "Jump";
    static constexpr std::string_view tag_7 = "Bubble";
    static constexpr std::string_view tag_8 = "Bullet";
    static constexpr std::string_view tag_9 = "donut";
    static constexpr std::string_view tag_10 = "sugar";
    static constexpr std::string_view tag_11 = "chocolate";
    static constexpr std::string_view tag_12 = "enemytruck";

    static constexpr std::string_view SOUND = "Sound";
    static constexpr std::string_view LAST_HEAD_ITEMS_INDEX = "lastHeadItemsIndex";
    static constexpr std::string_view LAST_FACE_ITEMS_INDEX = "lastFaceItemsIndex";
    // 1 when the player asked for less motion on screen; 0, the default, when missing.
    static constexpr std::string_view REDUCED_MOTION = "ReducedMotion";
    static constexpr int REDUCED_MOTION_DEFAULT = 0;

    Constants() = delete;
};

} // namespace dw
