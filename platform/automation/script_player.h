#pragma once

#include "platform/automation/script.h"
#include "platform/render/ui_draw_list.h"

#include <filesystem>
#include <functional>
#include <optional>

namespace eng {

class GameObject;
class World;

// What a script needs from the rest of the program.
struct ScriptHooks {
    // The screen rectangle of an object (a widget, or a sprite under the main camera).
    std::function<std::optional<ScreenRect>(const GameObject&)> locate;
    // Presses the button with this label on the open alert dialog; false when there is none.
    std::function<bool(const std::string& label)> dialog_press;
    std::function<bool()> dialog_cancel;
    std::function<void(const std::filesystem::path&)> dump;
    std::function<void(const std::filesystem::path&)> screenshot;
};

// Plays a script into the world's input, frame by frame.
class ScriptPlayer {
  public:
    ScriptPlayer(std::vector<ScriptEvent> events, ScriptHooks hooks)
        : events_(std::move(events)), hooks_(std::move(hooks)) {}

    // Applies the events of the frame about to run. Returns false once the script has said quit.
    // Throws ScriptError, naming the line, for an event that cannot be carried out.
    bool apply(World& world);

  private:
    Vec2 point_of(World& world, const ScriptEvent& e) const;

    std::vector<ScriptEvent> events_;
    ScriptHooks hooks_;
    size_t next_ = 0;
    std::optional<uint64_t> release_at_;     // of the pointer, after a tap
    std::optional<uint64_t> key_release_at_; // of the tap key, after a key press
};

} // namespace eng
