#pragma once

#include <functional>

namespace eng {

class PlatformRecord;

// The screen orientation. The program sets what a change does (reshape the window and the
// logical screen); every request is recorded and passed on, even one for the orientation already
// set.
class Orientation {
  public:
    enum class Kind { Portrait, LandscapeLeft };

    explicit Orientation(PlatformRecord& record) : record_(record) {}

    void set_on_change(std::function<void(Kind)> on_change) { on_change_ = std::move(on_change); }
    void set_landscape_left() { set(Kind::LandscapeLeft); }
    void set_portrait() { set(Kind::Portrait); }
    Kind current() const { return current_; }

  private:
    void set(Kind kind);

    PlatformRecord& record_;
    std::function<void(Kind)> on_change_;
    Kind current_ = Kind::Portrait;
};

const char* orientation_name(Orientation::Kind kind);

} // namespace eng
