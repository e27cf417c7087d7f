#include "platform/engine/assets.h"

#include <cstdlib>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <stdexcept>

namespace eng {

namespace {

// The number in an attribute of the <svg> element, such as width="120" or width="120px".
std::optional<float> svg_attribute(const std::string& svg_tag, const char* name) {
    std::regex re(std::string("\\s") + name + "\\s*=\\s*\"([0-9.]+)(px)?\"");
    std::smatch m;
    if (!std::regex_search(svg_tag, m, re)) return std::nullopt;
    return std::stof(m[1].str());
}

} // namespace

void Assets::scan_sprites(const std::filesystem::path& dir) {
    if (!std::filesystem::is_directory(dir)) return;
    for (auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
        if (entry.path().extension() != ".svg") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        std::string s = text.str();
        size_t open = s.find("<svg");
        size_t close = open == std::string::npos ? open : s.find('>', open);
        if (close == std::string::npos)
            throw std::runtime_error(entry.path().string() + ": no <svg> element");
        std::string tag = s.substr(open, close - open);
        auto w = svg_attribute(tag, "width");
        auto h = svg_attribute(tag, "height");
        if (!w || !h || *w <= 0 || *h <= 0)
            throw std::runtime_error(entry.path().string() +
                                     ": the <svg> element needs a width and a height in pixels");
        add_sprite({entry.path().stem().string(), entry.path(), *w, *h});
    }
}

void Assets::add_sprite(Sprite sprite) {
    std::string name = sprite.name;
    sprites_[name] = std::make_unique<Sprite>(std::move(sprite));
}

void Assets::add_sound(SoundClip clip) {
    std::string name = clip.name;
    sounds_[name] = std::make_unique<SoundClip>(std::move(clip));
}

const Sprite* Assets::sprite(std::string_view name) const {
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : it->second.get();
}

const SoundClip* Assets::sound(std::string_view name) const {
    auto it = sounds_.find(name);
    return it == sounds_.end() ? nullptr : it->second.get();
}

std::vector<const Sprite*> Assets::sprites() const {
    std::vector<const Sprite*> out;
    for (auto& [name, s] : sprites_)
        out.push_back(s.get());
    return out;
}

std::filesystem::path data_root() {
    if (const char* env = std::getenv("DRIFTWELL_ROOT"); env && *env) return env;
    return DRIFTWELL_ROOT;
}

} // namespace eng
