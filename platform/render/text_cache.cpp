/*
 * Lines are looked up by text and pixel size; a miss opens the font for that size if needed,
 * renders a surface and turns it into a texture. make_ahead fills the same map in bulk, with the
 * font work on a helper thread and the textures made on the caller's. Both stamp entries with the
 * current frame number, which end_frame advances and compares to decide what to free. One failed
 * font opening stops all later ones.
 */
#include "platform/render/text_cache.h"

#include "platform/engine/log.h"
#include "platform/engine/side_by_side.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <set>

namespace eng {

TextCache::TextCache(SDL_Renderer* renderer, std::filesystem::path font_file)
    : renderer_(renderer), font_file_(std::move(font_file)) {
    ttf_ready_ = TTF_Init() == 0; // counted: every TTF_Init is matched by a TTF_Quit
}

// Textures go first, while the renderer they belong to must still exist; fonts are closed before
// TTF_Quit, which ends the library they need.
TextCache::~TextCache() {
    for (auto& [key, e] : lines_)
        if (e.line.texture) SDL_DestroyTexture(e.line.texture);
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
        font_failed(TTF_GetError(), log);
        return nullptr;
    }
    fonts_[px] = f;
    return f;
}

// Reported once; texts are then left out rather than failing every frame.
void TextCache::font_failed(const std::string& why, Log& log) {
    log.error("cannot open the font " + font_file_.string() + ": " + why);
    font_failed_ = true;
}

int TextCache::line_skip(int px, Log& log) {
    TTF_Font* f = font(px, log);
    return f ? TTF_FontLineSkip(f) : 0;
}

TextCache::Line TextCache::line(const std::string& text, int px, Log& log) {
    auto key = std::make_pair(text, px);
    auto it = lines_.find(key);
    if (it != lines_.end()) {
        // Restarts the line's age, so a line asked for every frame is not freed by end_frame.
        it->second.last_used = frame_;
        return it->second.line;
    }
    Line line;
    TTF_Font* f = text.empty() ? nullptr : font(px, log);
    if (f) {
        line = upload(TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255}));
        ++renderings_;
    }
    // An empty or failed line is kept too, without a texture, so asking again is a plain lookup.
    lines_[key] = {line, frame_};
    return line;
}

// Takes ownership of the surface; its size is read before it is freed, and the texture holds its
// own copy of the pixels.
TextCache::Line TextCache::upload(SDL_Surface* rendered) {
    Line line;
    if (!rendered) return line;
    line.texture = SDL_CreateTextureFromSurface(renderer_, rendered);
    line.width = rendered->w;
    line.height = rendered->h;
    SDL_FreeSurface(rendered);
    if (line.texture) SDL_SetTextureBlendMode(line.texture, SDL_BLENDMODE_BLEND);
    return line;
}

void TextCache::make_ahead(const std::vector<Wanted>& wanted, Log& log,
                           const std::function<void()>& meanwhile) {
    std::vector<Wanted> missing;
    std::set<int> sizes; // of the fonts not yet open
    if (ttf_ready_ && !font_failed_) {
        std::set<Wanted> seen;
        for (const Wanted& w : wanted) {
            // Blank, cached and repeated lines drop out: "A" at 20 twice and "B" at 20, none
            // cached, leave two lines and one size to open.
            if (w.first.empty() || lines_.count(w) || !seen.insert(w).second) continue;
            missing.push_back(w);
            if (!fonts_.count(w.second)) sizes.insert(w.second);
        }
    }
    if (missing.empty()) {
        meanwhile();
        return;
    }
    // One thread opens the fonts and renders every line, so that no font is used by two
    // threads at once; the calling one meanwhile reads only what the helper leaves alone.
    std::map<int, TTF_Font*> opened;
    std::string failure;
    std::vector<SDL_Surface*> rendered(missing.size(), nullptr);
    run_side_by_side(
        1,
        [&](size_t) {
            for (int px : sizes) {
                TTF_Font* f = TTF_OpenFont(font_file_.string().c_str(), px);
                if (!f) {
                    // Read here because SDL keeps error text per thread; the calling thread would
                    // not see it.
                    failure = TTF_GetError();
                    return;
                }
                opened[px] = f;
            }
            for (size_t i = 0; i < missing.size(); ++i) {
                auto it = opened.find(missing[i].second);
                TTF_Font* f = it != opened.end() ? it->second : fonts_.at(missing[i].second);
                rendered[i] = TTF_RenderUTF8_Blended(f, missing[i].first.c_str(),
                                                     SDL_Color{255, 255, 255, 255});
            }
        },
        SDL_TLSCleanup, meanwhile);
    // Done even after a failure, so that fonts opened before it are still closed by the
    // destructor.
    fonts_.insert(opened.begin(), opened.end());
    if (!failure.empty()) {
        font_failed(failure, log);
        return;
    }
    for (size_t i = 0; i < missing.size(); ++i)
        lines_[missing[i]] = {upload(rendered[i]), frame_};
    renderings_ += static_cast<int>(missing.size());
}

void TextCache::end_frame(uint64_t keep_frames) {
    ++frame_;
    // No entry can be old enough yet. With 120 frames kept, a line last used in frame 5 stays at
    // 125 and goes at 126.
    if (frame_ < keep_frames) return;
    for (auto it = lines_.begin(); it != lines_.end();) {
        if (frame_ - it->second.last_used <= keep_frames) {
            ++it;
            continue;
        }
        if (it->second.line.texture) SDL_DestroyTexture(it->second.line.texture);
        it = lines_.erase(it);
    }
}

} // namespace eng
