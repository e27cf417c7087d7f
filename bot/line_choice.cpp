#include "bot/line_choice.h"

#include <algorithm>
#include <cmath>

namespace bot {

namespace {

constexpr int slot = 6;            // frames between the tap times tried
constexpr float crash_cost = 1000; // a line that ends the run loses to every line that does not
constexpr float safety = 0.04f;    // dangers are given a little room
constexpr float max_wander = 1.2f; // a wandering thing stays within this of where it is

// One pass of the look-ahead: the character's frames, and for each frame what might be touched.
class Lines {
  public:
    Lines(const Rider& rider, const std::vector<Sighting>& ahead)
        : rider_(rider), ahead_(ahead),
          frames_(std::max(1, static_cast<int>(std::lround(look_ahead / rider.dt)))),
          run_(rider.speed * rider.dt * std::cos(eng::deg_to_rad(rider.angle))),
          drop_(rider.speed * rider.dt * std::sin(eng::deg_to_rad(rider.angle))) {
        near_.resize(static_cast<size_t>(frames_));
        float rider_reach = std::hypot(rider.box_half.x, rider.box_half.y) +
                            std::hypot(rider.box_offset.x, rider.box_offset.y) + safety;
        // Bounces add steps, so the height at a frame is at most a few steps lower than this.
        float slack = 3 * drop_;
        for (int f = 0; f < frames_; ++f) {
            float y = rider.position.y - drop_ * static_cast<float>(f + 1);
            float t = rider.dt * static_cast<float>(f + 1);
            for (size_t i = 0; i < ahead.size(); ++i) {
                const Sighting& s = ahead[i];
                float sy = s.box.centre.y + s.velocity.y * t;
                if (std::abs(sy - y) <= s.box.reach().y + rider_reach + slack)
                    near_[static_cast<size_t>(f)].push_back(i);
            }
        }
    }

    int frames() const { return frames_; }

    // The worth of the line with taps at the frames given (in order, the first maybe 0).
    float worth(int tap1, int tap2) const {
        float x = rider_.position.x;
        int steps = 0;
        int d = rider_.direction;
        float energy = rider_.energy;
        float bonus = 0;
        std::vector<bool> taken(ahead_.size(), false);
        for (int f = 0; f < frames_; ++f) {
            if (f == tap1 || f == tap2) {
                d = -d;
                energy -= rider_.tap_cost;
                if (energy <= 0) return ended(f);
            }
            auto step = [&] {
                x += run_ * static_cast<float>(d);
                ++steps;
            };
            step();
            if (x < rider_.left) d = -d, step();
            if (x > rider_.right) d = -d, step();
            float y = rider_.position.y - drop_ * static_cast<float>(steps);
            float t = rider_.dt * static_cast<float>(f + 1);
            eng::OrientedBox me = box_at(x, y, d);
            for (size_t i : near_[static_cast<size_t>(f)]) {
                if (taken[i]) continue;
                const Sighting& s = ahead_[i];
                eng::OrientedBox it = s.box;
                it.centre.x += s.velocity.x * t;
                it.centre.y += s.velocity.y * t;
                it.half.x += std::min(s.wander * t, max_wander);
                if (s.crashes) {
                    it.half.x += safety;
                    it.half.y += safety;
                }
                if (!eng::overlap(me, it)) continue;
                if (s.crashes) return ended(f);
                taken[i] = true;
                if (s.energy < 0) {
                    energy += s.energy;
                    if (energy <= 0) return ended(f);
                } else {
                    energy = std::min(rider_.max_energy, energy + s.energy);
                }
                bonus += s.bonus;
            }
        }
        return energy + bonus;
    }

  private:
    // A run that ends sooner is worse: a later end leaves more frames to find a way out.
    float ended(int frame) const {
        return -crash_cost + static_cast<float>(frame) / static_cast<float>(frames_) * 100;
    }

    eng::OrientedBox box_at(float x, float y, int d) const {
        // Sliding left the character is turned up by the angle, sliding right down by it.
        float r = eng::deg_to_rad(d < 0 ? rider_.angle : -rider_.angle);
        float cs = std::cos(r), sn = std::sin(r);
        eng::Vec2 o = rider_.box_offset;
        return {{x + cs * o.x - sn * o.y, y + sn * o.x + cs * o.y}, rider_.box_half, cs, sn};
    }

    const Rider& rider_;
    const std::vector<Sighting>& ahead_;
    int frames_;
    float run_, drop_;
    std::vector<std::vector<size_t>> near_;
};

} // namespace

bool tap_now(const Rider& rider, const std::vector<Sighting>& ahead) {
    Lines lines(rider, ahead);
    constexpr int never = -1;
    float best_now = lines.worth(0, never);
    float best_later = lines.worth(never, never);
    for (int a = slot; a < lines.frames(); a += slot) {
        best_now = std::max(best_now, lines.worth(0, a));
        best_later = std::max(best_later, lines.worth(a, never));
        for (int b = a + slot; b < lines.frames(); b += slot)
            best_later = std::max(best_later, lines.worth(a, b));
    }
    return best_now > best_later;
}

} // namespace bot
