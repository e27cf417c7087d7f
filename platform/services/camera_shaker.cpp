#include "platform/services/camera_shaker.h"

#include "platform/engine/platform_record.h"
#include "platform/engine/world.h"
#include "platform/services/smooth_noise.h"

#include <algorithm>

namespace eng {

void CameraShaker::shake_once(float magnitude, float roughness, float fade_in, float fade_out) {
    record_.add("cameraShakes", {{"magnitude", magnitude},
                                 {"roughness", roughness},
                                 {"fadeIn", fade_in},
                                 {"fadeOut", fade_out}});
    Shake s{};
    s.magnitude = std::max(0.0f, magnitude);
    s.roughness = std::max(0.0f, roughness);
    s.fade_in = std::max(0.0f, fade_in);
    s.fade_out = std::max(0.0f, fade_out);
    s.elapsed = 0;
    // Each shake starts somewhere else along the noise, so two shakes never move in step.
    uint32_t n = shakes_started_++;
    s.seed = n * 3u + 17u;
    s.tick = 0.37f + static_cast<float>(n % 1000u) * 7.31f;
    shakes_.push_back(s);
}

namespace {
// A shake's end is reached within this much of its length, so that frame times that add up to it
// in floats end it on time.
constexpr float end_tolerance = 1e-4f;
} // namespace

float CameraShaker::Shake::strength() const {
    if (elapsed < fade_in) return elapsed / fade_in;
    if (fade_out <= 0) return 0;
    return std::clamp(1 - (elapsed - fade_in) / fade_out, 0.0f, 1.0f);
}

bool CameraShaker::Shake::over() const {
    return elapsed + end_tolerance >= fade_in + fade_out;
}

void CameraShaker::update(float dt) {
    for (Shake& s : shakes_) {
        s.elapsed += dt;
        s.tick += dt * s.roughness;
    }
    std::erase_if(shakes_, [](const Shake& s) { return s.over(); });
    offset_ = {};
    rotation_ = 0;
    for (const Shake& s : shakes_) {
        float amount = s.magnitude * s.strength();
        offset_.x += smooth_noise(s.tick, s.seed) * amount * influence_.position.x;
        offset_.y += smooth_noise(s.tick, s.seed + 1) * amount * influence_.position.y;
        rotation_ += smooth_noise(s.tick, s.seed + 2) * amount * influence_.rotation;
    }
}

void CameraShaker::on_visibility(World& world) {
    update(world.time().delta);
}

} // namespace eng
