#include "tests/world/passability.h"

#include <algorithm>
#include <cmath>

namespace pass {

Obb Rider::box(float x, float y, int direction) const {
    // Sliding left the character is turned up by the angle, sliding right down by it.
    float r = eng::deg_to_rad(direction < 0 ? angle : -angle);
    float cs = std::cos(r), sn = std::sin(r);
    eng::Vec2 centre{x + cs * offset.x - sn * offset.y, y + sn * offset.x + cs * offset.y};
    float grow = quantum;
    return {centre, {size.x / 2 + grow, size.y / 2 + grow}, cs, sn};
}

namespace {

struct State {
    float x;
    int steps; // steps taken: every frame one, a bounce one more; the height follows
    int8_t direction;
    int8_t just_flipped; // a tap needs a release before the next press
    int8_t shot = 0;     // a shot aimed at this state's path lies (or is about to land) at (tx, ty)
    int8_t aimed = 0;    // the direction the state slid when it was aimed
    int8_t off = 0;      // steps taken since then on the other diagonal, up to `clear_steps_`
    int drop = 0;        // the frame it was let go
    float tx = 0, ty = 0;
};

class Search {
  public:
    Search(const Course& course, const Rider& rider, size_t entries)
        : course_(course), rider_(rider), words_((entries + 63) / 64),
          drop_(rider.speed * rider.dt * std::sin(eng::deg_to_rad(rider.angle))),
          run_(rider.speed * rider.dt * std::cos(eng::deg_to_rad(rider.angle))),
          x_bins_(static_cast<int>(std::ceil((rider.right - rider.left) / quantum)) + 8),
          left_box_(rider.box(0, 0, -1)), right_box_(rider.box(0, 0, +1)) {
        fixed_ = course.fixed;
        std::sort(fixed_.begin(), fixed_.end(),
                  [](const Obb& a, const Obb& b) { return a.centre.y < b.centre.y; });
        for (const Obb& o : fixed_)
            reach_ = std::max(reach_, std::hypot(o.half.x, o.half.y));
        float rider_reach = std::hypot(rider.size.x / 2, rider.size.y / 2) +
                            std::hypot(rider.offset.x, rider.offset.y) + quantum;
        reach_ += rider_reach;
        const Aimed& a = course.shots;
        shot_reach_ = rider_reach + std::hypot(a.size.x / 2, a.size.y / 2);
        // Off the aimed line, every step on the other diagonal takes the character farther from
        // it (sideways by the step times the sine of the angle between the diagonals); once that
        // passes the reach of both areas and a step's slack, the shot cannot touch it any more.
        float sideways = rider.speed * rider.dt * std::sin(2 * eng::deg_to_rad(rider.angle));
        clear_steps_ = static_cast<int>(std::ceil((shot_reach_ + step_slack()) / sideways));
        for (int d : a.drops) {
            if (d < 0) continue;
            if (static_cast<size_t>(d) >= drop_at_.size()) drop_at_.resize(d + 1, false);
            drop_at_[static_cast<size_t>(d)] = true;
        }
    }

    Result run(const std::vector<Entry>& entries, float start_y) {
        start_y_ = start_y;
        crossed_.assign(words_, 0);
        Result result;
        result.crossed.assign(entries.size(), false);
        result.got_going.assign(entries.size(), false);
        for (size_t i = 0; i < entries.size(); ++i) {
            State s{entries[i].xq * quantum, 0, static_cast<int8_t>(entries[i].direction), 0};
            std::vector<uint64_t> bits(words_, 0);
            bits[i / 64] |= uint64_t{1} << (i % 64);
            add(s, bits.data());
        }
        swap_frames();
        const int warm = static_cast<int>(std::lround(0.5f / rider_.dt));
        for (int frame = 0; !now_.empty(); ++frame) {
            frame_ = frame;
            for (size_t k = 0; k < now_.size(); ++k)
                for (bool flip : {false, true})
                    if (!flip || !now_[k].just_flipped)
                        advance(now_[k], &now_bits_[k * words_], flip, frame, result);
            swap_frames();
            if (frame + 1 == warm) mark(result.got_going, entries.size());
        }
        for (size_t i = 0; i < entries.size(); ++i)
            if (crossed_[i / 64] >> (i % 64) & 1) result.crossed[i] = true;
        // A layout crossed in under half a second has got going too.
        for (size_t i = 0; i < entries.size(); ++i)
            if (result.crossed[i]) result.got_going[i] = true;
        return result;
    }

  private:
    void advance(const State& from, const uint64_t* bits, bool flip, int frame, Result& result) {
        State s = from;
        if (flip) s.direction = static_cast<int8_t>(-s.direction);
        s.just_flipped = flip;
        step(s);
        if (s.x < rider_.left) {
            s.direction = static_cast<int8_t>(-s.direction);
            step(s);
        }
        if (s.x > rider_.right) {
            s.direction = static_cast<int8_t>(-s.direction);
            step(s);
        }
        aim(s, frame);
        if (hits(s, frame)) return;
        if (height(s) <= course_.bottom) {
            result.exits.insert({static_cast<int>(std::lround(s.x / quantum)), s.direction});
            for (size_t w = 0; w < words_; ++w)
                crossed_[w] |= bits[w];
            return;
        }
        add(s, bits);
    }

    // A shot let go this frame is aimed at the point ahead on the diagonal; one the character has
    // left behind (it never climbs) or that is gone no longer counts.
    void aim(State& s, int frame) const {
        const Aimed& a = course_.shots;
        if (static_cast<size_t>(frame) < drop_at_.size() && drop_at_[static_cast<size_t>(frame)]) {
            float r = eng::deg_to_rad(rider_.angle);
            s.shot = 1;
            s.drop = frame;
            s.tx = s.x + a.lead * std::cos(r) * static_cast<float>(s.direction);
            s.ty = height(s) - a.lead * std::sin(r);
            s.aimed = s.direction;
            s.off = 0;
        } else if (s.shot && (frame > s.drop + a.lies || height(s) < s.ty - shot_reach_ ||
                              s.off >= clear_steps_)) {
            s.shot = 0;
        }
    }
    // Merged states share one aimed point, which may lie up to a step from their own.
    float step_slack() const { return rider_.speed * rider_.dt + quantum; }

    void step(State& s) const {
        s.x += run_ * s.direction;
        s.steps += 1;
        if (s.shot && s.direction != s.aimed && s.off < clear_steps_) ++s.off;
    }
    float height(const State& s) const { return start_y_ - drop_ * static_cast<float>(s.steps); }

    bool hits(const State& s, int frame) const {
        float y = height(s);
        Obb me = s.direction < 0 ? left_box_ : right_box_;
        me.centre = {me.centre.x + s.x, me.centre.y + y};
        auto lo = std::lower_bound(fixed_.begin(), fixed_.end(), y - reach_,
                                   [](const Obb& o, float v) { return o.centre.y < v; });
        for (auto it = lo; it != fixed_.end() && it->centre.y <= y + reach_; ++it)
            if (overlap(me, *it)) return true;
        if (frame < static_cast<int>(course_.moving.size()))
            for (const Obb& o : course_.moving[static_cast<size_t>(frame)])
                if (overlap(me, o)) return true;
        const Aimed& a = course_.shots;
        float slack = step_slack();
        if (s.shot && frame >= s.drop + a.flight &&
            overlap(me, {{s.tx, s.ty}, {a.size.x / 2 + slack, a.size.y / 2 + slack}}))
            return true;
        return false;
    }

    // States of the next frame, merged by x bin, bounces, direction and flip guard.
    void add(const State& s, const uint64_t* bits) {
        int bin = std::clamp(static_cast<int>(std::lround((s.x - rider_.left) / quantum)) + 4, 0,
                             x_bins_ - 1);
        int extra = s.steps - (frame_ + 1); // bounces so far
        size_t key = ((static_cast<size_t>(extra) * 2 + (s.direction > 0)) * 2 +
                      static_cast<size_t>(s.just_flipped)) *
                         static_cast<size_t>(x_bins_) +
                     static_cast<size_t>(bin);
        size_t* slot = nullptr;
        if (s.shot) {
            // States with a shot aimed at them merge only with those aimed alike: the same way,
            // and as far off the aimed line, which puts the aimed point within a step of theirs.
            size_t shot_key = (key * 2 + (s.aimed > 0)) * static_cast<size_t>(clear_steps_ + 1) +
                              static_cast<size_t>(s.off);
            if (shot_key >= shot_index_.size()) shot_index_.resize(shot_key + 1, none);
            slot = &shot_index_[shot_key];
            if (*slot == none) shot_touched_.push_back(shot_key);
        } else {
            if (key >= index_.size()) index_.resize(key + 1, none);
            slot = &index_[key];
        }
        size_t& at = *slot;
        if (at == none) {
            at = next_.size();
            if (!s.shot) touched_.push_back(key);
            next_.push_back(s);
            next_bits_.insert(next_bits_.end(), bits, bits + words_);
            return;
        }
        uint64_t* into = &next_bits_[at * words_];
        for (size_t w = 0; w < words_; ++w)
            into[w] |= bits[w];
    }

    void swap_frames() {
        now_.swap(next_);
        now_bits_.swap(next_bits_);
        next_.clear();
        next_bits_.clear();
        for (size_t key : touched_)
            index_[key] = none;
        touched_.clear();
        for (size_t key : shot_touched_)
            shot_index_[key] = none;
        shot_touched_.clear();
    }

    void mark(std::vector<bool>& out, size_t entries) const {
        std::vector<uint64_t> any(words_, 0);
        for (size_t k = 0; k < now_.size(); ++k)
            for (size_t w = 0; w < words_; ++w)
                any[w] |= now_bits_[k * words_ + w];
        for (size_t i = 0; i < entries; ++i)
            if (any[i / 64] >> (i % 64) & 1) out[i] = true;
    }

    const Course& course_;
    const Rider& rider_;
    size_t words_;
    std::vector<Obb> fixed_;
    float reach_ = 0;
    std::vector<State> now_, next_;
    std::vector<uint64_t> now_bits_, next_bits_;
    static constexpr size_t none = ~size_t{0};
    std::vector<size_t> index_;
    std::vector<size_t> touched_;
    std::vector<size_t> shot_index_;
    std::vector<size_t> shot_touched_;
    std::vector<bool> drop_at_;
    float shot_reach_ = 0;
    int clear_steps_ = 0;
    float start_y_ = 0;
    int frame_ = -1;
    float drop_, run_;
    int x_bins_;
    Obb left_box_, right_box_; // the character's area at the origin, each way
    std::vector<uint64_t> crossed_;
};

} // namespace

Result cross(const Course& course, const Rider& rider, const std::vector<Entry>& entries,
             float start_y) {
    return Search(course, rider, entries.size()).run(entries, start_y);
}

} // namespace pass
