#pragma once

#include "app/scratch_directory.h"
#include "platform/automation/best_run_viewer.h"
#include "platform/automation/replay.h"
#include "platform/automation/script.h"
#include "platform/engine/input.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace eng {
class PrefsStore;
class World;
} // namespace eng

namespace app {

// A recorded run as a session plays it back: its input as a script, the draws, clocks and
// preferences put back as they stood when it was recorded, its own frame times, and its ending
// compared with the one recorded. What it stores while it plays is kept in a scratch folder,
// gone with it, so that watching a run never touches the player's own records.
class ReplayPlayback {
  public:
    // Refused (ReplayError) when the file does not read, the scenes it was made against have
    // changed, or no scratch folder can be made in `data_dir`'s scratch place.
    ReplayPlayback(const std::string& file, const std::string& scenes_digest,
                   const std::filesystem::path& data_dir);

    std::vector<eng::ScriptEvent> script() const;
    const std::filesystem::path& data_dir() const { return scratch_->path(); }
    // While a replay is shown its screens look as they did when it was played.
    eng::BestRunViewer& viewer() { return shown_; }

    // Puts the draws, the clocks and the preferences back where they stood at the run's load.
    void restore(eng::World& world, eng::PrefsStore& prefs) const;
    // The run's scene loads within the first frame, as it did when recorded, rather than before.
    bool loads_in_frame() const { return replay_.loaded_in_frame; }
    // The logical screen the run was played on.
    const eng::Screen& screen() const { return replay_.screen; }
    // The recorded time of frame `n`; past the recording, `otherwise`.
    float frame_time(uint64_t n, float otherwise) const;
    // 0 when the run ended as it was recorded; otherwise 3, with why in refusal().
    int check_ending(const eng::World& world);
    const std::string& refusal() const { return refusal_; }
    // The player asked to leave: Escape, or the leave button.
    static bool leaves(const eng::Input& watching, const eng::Screen& screen);

  private:
    // Where the run being played was always there to watch; asking again does nothing.
    class ShownReplay : public eng::BestRunViewer {
      public:
        bool best_run_kept() const override { return true; }
        void watch_best_run() override {}
    };

    std::string file_;
    eng::Replay replay_;
    ShownReplay shown_;
    std::optional<ScratchDirectory> scratch_;
    std::string refusal_;
};

} // namespace app
