#pragma once

#include "platform/engine/math.h"

#include <cstdint>
#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace eng {

// A picture the scenes refer to by name: an SVG file whose width and height, in pixels at 100
// pixels per world unit, give its size in the world. The renderer rasterises it when drawn.
struct Sprite {
    std::string name;
    std::filesystem::path file;
    float width_px = 0;
    float height_px = 0;
    float pixels_per_unit = 100;

    float width() const { return width_px / pixels_per_unit; }
    float height() const { return height_px / pixels_per_unit; }
};

// A sound the scenes refer to by name: mono 16-bit samples, made by code. A clip may be made
// later than it is named (in the background, or when first heard): its length is known at once,
// and its samples are handed over when they are ready.
struct SoundClip {
    std::string name;
    int rate = 44100;
    std::vector<int16_t> samples;
    // For a clip still to be made, instead of `samples`: its length and its samples to come.
    size_t coming_length = 0;
    std::shared_future<std::vector<int16_t>> coming;

    size_t length() const { return coming.valid() ? coming_length : samples.size(); }
    float seconds() const { return rate ? static_cast<float>(length()) / rate : 0; }
    // The samples, waiting for them when they are still being made.
    const std::vector<int16_t>& pcm() const { return coming.valid() ? coming.get() : samples; }
};

class Assets {
  public:
    // Reads the size of every .svg under `dir`; the sprite's name is the file name without ".svg".
    // Throws std::runtime_error naming the file when one has no usable width and height.
    void scan_sprites(const std::filesystem::path& dir);
    void add_sprite(Sprite sprite);
    void add_sound(SoundClip clip);

    const Sprite* sprite(std::string_view name) const;
    const SoundClip* sound(std::string_view name) const;
    std::vector<const Sprite*> sprites() const;
    std::vector<const SoundClip*> sounds() const;

  private:
    std::map<std::string, std::unique_ptr<Sprite>, std::less<>> sprites_;
    std::map<std::string, std::unique_ptr<SoundClip>, std::less<>> sounds_;
};

// The folder holding scenes/ and assets/: $DRIFTWELL_ROOT, else the source tree it was built from.
std::filesystem::path data_root();

} // namespace eng
