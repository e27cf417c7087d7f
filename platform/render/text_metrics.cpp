/*
 * Opens the font once per whole-pixel size, keeps it until destruction, and asks SDL_ttf for
 * measures without rendering anything.
 */
#include "platform/render/text_metrics.h"

#include <SDL_ttf.h>
#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// Halves round away from zero and the result is at least 1: 18.5 gives 19, 0.3 gives 1.
int pixel_size(float px) {
    return std::max(1, static_cast<int>(std::lround(px)));
}

} // namespace

TextMetrics::TextMetrics(std::filesystem::path font_file) : font_file_(std::move(font_file)) {
    ttf_ready_ = TTF_Init() == 0; // counted: matched by the TTF_Quit below
    // Opening size 32 is the trial that decides readiness; that font stays cached.
    ready_ = ttf_ready_ && font(32) != nullptr;
}

TextMetrics::~TextMetrics() {
    for (auto& [px, f] : fonts_)
        if (f) TTF_CloseFont(f);
    if (ttf_ready_) TTF_Quit();
}

TTF_Font* TextMetrics::font(float px) {
    if (!ttf_ready_) return nullptr;
    int size = pixel_size(px);
    auto it = fonts_.find(size);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(font_file_.string().c_str(), size);
    // A failed opening is stored as null, so that size is not tried again.
    fonts_[size] = f;
    return f;
}

int TextMetrics::line_width(const std::string& line, float px) {
    TTF_Font* f = line.empty() ? nullptr : font(px);
    int w = 0, h = 0;
    if (!f || TTF_SizeUTF8(f, line.c_str(), &w, &h) != 0) return 0;
    return w;
}

int TextMetrics::line_skip(float px) {
    TTF_Font* f = font(px);
    return f ? TTF_FontLineSkip(f) : 0;
}

} // namespace eng
