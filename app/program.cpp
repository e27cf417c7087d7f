#include "app/program.h"

#include "app/register_types.h"
#include "platform/automation/autoplay.h"
#include "platform/automation/script_player.h"
#include "platform/automation/state_dump.h"
#include "platform/engine/assets.h"
#include "platform/engine/scene_data.h"
#include "platform/engine/world.h"
#include "platform/physics/physics_world.h"
#include "platform/services/platform_record.h"

#include <chrono>
#include <cstdio>
#include <memory>

namespace app {

namespace {

uint64_t seed_of(const Options& o) {
    if (o.seed) return *o.seed;
    // Headless runs replay exactly; a played game varies.
    if (o.headless) return 1;
    return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

class Program {
  public:
    explicit Program(const Options& options) : options_(options) {}

    int run() {
        register_all_types(types_);
        assets_.scan_sprites(eng::data_root() / "assets" / "sprites");
        scenes_.load(eng::data_root() / "scenes", types_, assets_);
        if (options_.scene >= scenes_.scene_count()) {
            std::fprintf(stderr, "--scene %d: there are only %d scenes\n", options_.scene,
                         scenes_.scene_count());
            return 2;
        }
        std::vector<eng::ScriptEvent> script;
        if (options_.script) script = eng::load_script(*options_.script);

        world_ = std::make_unique<eng::World>(types_, scenes_, assets_);
        world_->random().reseed(seed_of(options_));
        world_->services().provide(&record_);
        physics_.install(*world_);

        eng::ScriptPlayer player(std::move(script), hooks());
        std::optional<eng::Autoplay> bot;
        if (options_.autoplay) bot.emplace(seed_of(options_));

        world_->load_scene(options_.scene);
        float dt = options_.dt.value_or(1.0f / 60.0f);
        for (uint64_t n = 0; !options_.frames || n < *options_.frames; ++n) {
            if (!player.apply(*world_)) break;
            if (bot) bot->apply(*world_);
            world_->frame(dt);
        }
        if (options_.dump) write_dump(*options_.dump);
        world_.reset();
        return 0;
    }

  private:
    eng::ScriptHooks hooks() {
        eng::ScriptHooks h;
        h.dump = [this](const std::filesystem::path& f) { write_dump(f); };
        return h;
    }

    void write_dump(const std::filesystem::path& file) {
        eng::DumpSources sources;
        sources.platform = [this] { return record_.to_json(); };
        eng::write_dump(*world_, sources, file);
    }

    const Options& options_;
    eng::TypeRegistry types_;
    eng::Assets assets_;
    eng::SceneLibrary scenes_;
    eng::PlatformRecord record_;
    eng::PhysicsWorld physics_;
    std::unique_ptr<eng::World> world_;
};

} // namespace

int run_program(const Options& options) {
    try {
        return Program(options).run();
    } catch (const eng::SceneError& e) {
        std::fprintf(stderr, "driftwell: %s\n", e.what());
    } catch (const eng::ScriptError& e) {
        std::fprintf(stderr, "driftwell: %s\n", e.what());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "driftwell: %s\n", e.what());
    }
    return 1;
}

} // namespace app
