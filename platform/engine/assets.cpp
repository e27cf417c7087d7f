/*
 * Holds the sprites and sounds by name and finds the data folder. `scan_sprites` takes each
 * picture's size from its opening <svg> tag and adds it through `add_sprite`. The maps own each
 * entry through its own pointer, so what the lookups return stays valid while other names are
 * added, but adding the same name again destroys the old entry.
 */
#include "platform/engine/assets.h"

#include "platform/engine/float_text.h"

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string_view>

namespace eng {

namespace {

bool is_space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The number in an attribute of the <svg> element, such as width="120" or width="120px". Read by
// hand: a regular expression per file cost more than the rest of the start-up together.
std::optional<float> svg_attribute(std::string_view svg_tag, std::string_view name) {
    // Tries each place the name occurs until one reads as an attribute. The blank required before
    // it keeps "width" from matching inside "stroke-width".
    for (size_t at = svg_tag.find(name); at != std::string_view::npos;
         at = svg_tag.find(name, at + 1)) {
        if (at == 0 || !is_space(svg_tag[at - 1])) continue;
        size_t i = at + name.size();
        while (i < svg_tag.size() && is_space(svg_tag[i]))
            ++i;
        if (i >= svg_tag.size() || svg_tag[i] != '=') continue;
        ++i;
        while (i < svg_tag.size() && is_space(svg_tag[i]))
            ++i;
        if (i >= svg_tag.size() || svg_tag[i] != '"') continue;
        size_t begin = ++i;
        while (i < svg_tag.size() &&
               ((svg_tag[i] >= '0' && svg_tag[i] <= '9') || svg_tag[i] == '.'))
            ++i;
        std::string_view number = svg_tag.substr(begin, i - begin);
        std::string_view rest = svg_tag.substr(i);
        // Only a plain or "px" number will do: "120" and "120px" both give 120, while "100%" and
        // "12em" are passed over.
        if (number.empty() || !(rest.starts_with("\"") || rest.starts_with("px\""))) continue;
        float value = 0;
        auto [end, error] = float_from_chars(number.data(), number.data() + number.size(), value);
        // Digits and dots need not form one number: "1.2.3" is not read to its end, and gives
        // nothing.
        if (error != std::errc() || end != number.data() + number.size()) return std::nullopt;
        return value;
    }
    return std::nullopt;
}

} // namespace

void Assets::scan_sprites(const std::filesystem::path& dir) {
    // A missing folder means no sprites and is not an error, unlike a file without a usable size.
    if (!std::filesystem::is_directory(dir)) return;
    for (auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
        if (entry.path().extension() != ".svg") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        std::string s = text.str();
        size_t open = s.find("<svg");
        // A missing "<svg" is passed on as npos, so the one check below covers both a missing tag
        // and an unclosed one.
        size_t close = open == std::string::npos ? open : s.find('>', open);
        if (close == std::string::npos)
            throw std::runtime_error(entry.path().string() + ": no <svg> element");
        std::string tag = s.substr(open, close - open);
        auto w = svg_attribute(tag, "width");
        auto h = svg_attribute(tag, "height");
        if (!w || !h || *w <= 0 || *h <= 0)
            throw std::runtime_error(entry.path().string() +
                                     ": the <svg> element needs a width and a height in pixels");
        // Subfolders are not part of the name, so file names must be unique across the whole tree:
        // of two that match, the one read later replaces the other.
        add_sprite({entry.path().stem().string(), entry.path(), *w, *h});
    }
}

void Assets::add_sprite(Sprite sprite) {
    // Copied first because the assignment below evaluates its right side before its left, and by
    // then the sprite's own name has been moved away.
    std::string name = sprite.name;
    sprites_[name] = std::make_unique<Sprite>(std::move(sprite));
}

void Assets::add_sound(SoundClip clip) {
    std::string name = clip.name;
    sounds_[name] = std::make_unique<SoundClip>(std::move(clip));
}

const Sprite* Assets::sprite(std::string_view name) const {
    // The map's transparent comparison finds a string_view without building a string. An unknown
    // name gives null, which callers must check.
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : it->second.get();
}

const SoundClip* Assets::sound(std::string_view name) const {
    auto it = sounds_.find(name);
    return it == sounds_.end() ? nullptr : it->second.get();
}

// In name order, as the map keeps it, whatever order the sprites were added in.
std::vector<const Sprite*> Assets::sprites() const {
    std::vector<const Sprite*> out;
    for (auto& [name, s] : sprites_)
        out.push_back(s.get());
    return out;
}

std::vector<const SoundClip*> Assets::sounds() const {
    std::vector<const SoundClip*> out;
    for (auto& [name, s] : sounds_)
        out.push_back(s.get());
    return out;
}

std::filesystem::path data_root() {
    // A variable that is set but empty counts as not set.
    if (const char* env = std::getenv("DRIFTWELL_ROOT"); env && *env) return env;
    return DRIFTWELL_ROOT;
}

} // namespace eng
