// The achievement progress reader: any file is either restored, or moved aside whole with the
// progress starting from the definitions; a save afterwards is read back as it was written.
#include "fuzz/fuzz_input.h"
#include "platform/engine/assets.h"
#include "platform/engine/log.h"
#include "platform/engine/platform_record.h"
#include "platform/store/achievement_definitions.h"
#include "platform/store/achievements.h"
#include "platform/store/utf8_path.h"

namespace {

// Each input is written where the achievement reader looks for its save, and one reader is opened
// on it. Whether the file is still there tells which checks apply: unchanged bytes, or a single
// moved file with the same bytes. The progress is then noted, saved and compared with what a
// second reader loads. The definitions and scratch folder held here serve all inputs, so the
// folder is emptied before each one.
struct Setup {
    std::vector<eng::AchievementDefinition> definitions =
        eng::load_achievement_definitions(eng::data_root() / "assets" / "achievements.json");
    fuzz::Scratch scratch;
};

size_t files_in(const std::filesystem::path& folder) {
    size_t n = 0;
    for (auto& e : std::filesystem::directory_iterator(folder)) {
        (void)e;
        ++n;
    }
    return n;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Setup setup;
    const std::filesystem::path& dir = setup.scratch.fresh();
    const std::string_view input = fuzz::bytes(data, size);
    // This must stay the path Achievements reads; otherwise the input would lie untouched and pass
    // the first check unread.
    const std::filesystem::path file =
        eng::path_from_utf8(eng::utf8_of(dir) + "/SaveData/Achievements//achievement-save.json");
    fuzz::write_bytes(file, input);

    eng::Log log;
    log.set_echo(false);
    eng::PlatformRecord record;
    std::vector<int> restored;
    {
        eng::Achievements achievements(setup.definitions, dir, log, record);
        // Looked up before save() below, which may write a new file at this path and hide that the
        // input was refused.
        const bool kept = std::filesystem::exists(file);
        if (kept) {
            fuzz::require(fuzz::read_bytes(file) == input, "a file that was read is unchanged");
        } else {
            // One entry means that the input was moved, not copied or deleted, and that nothing
            // else was written beside it yet.
            fuzz::require(files_in(file.parent_path()) == 1, "a refused file is moved aside");
            for (auto& e : std::filesystem::directory_iterator(file.parent_path()))
                fuzz::require(fuzz::read_bytes(e.path()) == input, "moved aside whole");
        }
        for (auto& d : setup.definitions)
            restored.push_back(*achievements.progress(d.title));
        achievements.save();
        fuzz::require(achievements.flush(), "progress can be saved");
    }
    // Built only after the block above has destroyed the first reader, so the values can come only
    // from disk.
    eng::Achievements again(setup.definitions, dir, log, record);
    for (size_t i = 0; i < setup.definitions.size(); ++i)
        fuzz::require(again.progress(setup.definitions[i].title) == restored[i],
                      "a saved file reads back as written");
    return 0;
}
