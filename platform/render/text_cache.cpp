/*
 * Renders each line of text once into a texture and returns that same texture while the line keeps
 * being asked for. Lines are kept by text and pixel size, fonts by pixel size alone, and both are
 * made on first use. Each request stamps its entry with a frame counter, which end_frame advances
 * and then uses to free lines left unused.
 */
#include "platform/render/text_cache.h"

#include "platform/engine/log.h"

#include <SDL.h>
#include <SDL_ttf.h>

namespace eng {

TextCache::TextCache(SDL_Renderer* renderer, std::filesystem::path font_file)
    : renderer_(renderer), font_file_(std::move(font_file)) {
    ttf_ready_ = TTF_Init() == 0; // counted: every TTF_Init is matched by a TTF_Quit
}

TextCache::~TextCache() {
    for (auto& [key, e] : lines_)
        if (e.line.texture) SDL_DestroyTexture(e.line.texture);
    // Fonts have to be closed before TTF_Quit shuts the library down.
    for (auto& [px, f] : fonts_)
        if (f) TTF_CloseFont(f);
    if (ttf_ready_) TTF_Quit();
}

TTF_Font* TextCache::font(int px, Log& log) {
    if (!ttf_ready_ || font_failed_) return nullptr;
    auto it = fonts_.find(px);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(font_file_.string().c_str(), px);
    if (!f) {
        // Reported once; texts are then left out rather than failing every frame.
        log.error("cannot open the font " + font_file_.string() + ": " + TTF_GetError());
        font_failed_ = true;
        return nullptr;
    }
    fonts_[px] = f;
    return f;
}

int TextCache::line_skip(int px, Log& log) {
    TTF_Font* f = font(px, log);
    return f ? TTF_FontLineSkip(f) : 0;
}

TextCache::Line TextCache::line(const std::string& text, int px, Log& log) {
    auto key = std::make_pair(text, px);
    auto it = lines_.find(key);
    if (it != lines_.end()) {
        it->second.last_used = frame_;
        return it->second.line;
    }
    Line line;
    TTF_Font* f = text.empty() ? nullptr : font(px, log);
    if (f) {
        SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
        if (s) {
            line.texture = SDL_CreateTextureFromSurface(renderer_, s);
            line.width = s->w;
            line.height = s->h;
            SDL_FreeSurface(s);
            if (line.texture) SDL_SetTextureBlendMode(line.texture, SDL_BLENDMODE_BLEND);
        }
    }
    // Stored even without a texture, so an empty or failed line is not tried again while its entry
    // lasts.
    lines_[key] = {line, frame_};
    return line;
}

void TextCache::end_frame(uint64_t keep_frames) {
    ++frame_;
    if (frame_ < keep_frames) return;
    for (auto it = lines_.begin(); it != lines_.end();) {
        // With 120 frames kept, a line last used at frame 10 stays through frame 130 and is freed
        // at 131.
        if (frame_ - it->second.last_used <= keep_frames) {
            ++it;
            continue;
        }
        if (it->second.line.texture) SDL_DestroyTexture(it->second.line.texture);
        it = lines_.erase(it);
    }
}

} // namespace eng
