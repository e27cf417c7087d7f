#include "app/game.h"
#include "core/player.h"
#include "platform/audio/sound_synth.h"
#include "platform/engine/assets.h"
#include "platform/engine/scene_data.h"
#include "platform/engine/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/template_box.h"
#include "platform/services/stand_in_services.h"
#include "tests/world/passability.h"
#include "world/bullet_dropper.h"
#include "world/lifetime.h"
#include "world/shot_flight.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <random>

// Fair play: every stage layout of the game can be crossed, whatever a previous segment did.
namespace {

bool crashes(const eng::GameObject& o) {
    return o.compare_tag("Danger") || o.compare_tag("enemytruck");
}

std::vector<pass::Obb> crash_areas(const eng::GameObject& root, float dy = 0) {
    std::vector<pass::Obb> out;
    for (eng::Collider* c : root.get_components_in_children<eng::Collider>(true))
        if (crashes(c->game_object())) {
            pass::Obb b = pass::obb_of(*c);
            b.centre.y += dy;
            out.push_back(b);
        }
    return out;
}

struct Layout {
    std::string name;
    std::vector<pass::Obb> obstacles; // centred on the stage's own position
    bool at_run_start = false;        // one of the run scene's first stages
};

// The game as it ships: its component types, sprites, sounds, scenes and templates.
struct RealGame {
    app::GameContent content;
    const eng::SceneLibrary& scenes = content.scenes;
    pass::Rider rider;
    eng::Vec3 start{};
    int start_direction = -1;
    float band = 4; // half a slope segment's height: the height of one stage's stretch
    std::vector<Layout> layouts;
    pass::Aimed shots;  // the drone's, without their drop frames
    int drop_every = 0; // frames between two of them

    RealGame() {
        app::add_game_types_and_assets(content);
        app::load_game_scenes(content);
        read_run_scene();
        read_templates();
        if (auto size = eng::template_box_size(*scenes.find_template("segment")))
            band = size->y / 2;
    }

    // The whole game, its stored state in memory.
    struct GameWorld {
        std::unique_ptr<app::Game> game;
        eng::World* operator->() const { return &game->world(); }
        eng::World& operator*() const { return game->world(); }
    };
    GameWorld world() const {
        return {std::make_unique<app::Game>(content, app::GameOptions::in_memory())};
    }

    // The character's numbers as the run scene sets them up, and the run's own first stages.
    void read_run_scene() {
        auto w = world();
        w->load_scene(1);
        w->frame(rider.dt);
        dw::Player* p = dw::Player::instance_of(*w);
        eng::Collider* box = p->game_object().get_component<eng::Collider>();
        rider.speed = p->current_speed();
        rider.angle = p->z_angle;
        rider.left = p->bounce_left();
        rider.right = p->bounce_right();
        rider.size = box->size();
        rider.offset = box->offset();
        start = p->transform().position();
        start_direction = p->direction;
        read_drone(*w);
        for (const eng::ObjectData& o : w->scenes().scene(1)->objects)
            for (const eng::ComponentData& c : o.components)
                if (c.type == "Stage") {
                    eng::GameObject* stage = w->find_any(o.path);
                    layouts.push_back(
                        {o.path, crash_areas(*stage, -stage->transform().position().y), true});
                }
    }

    // The drone's shots: how often, how far ahead, how long they fly and lie, how big they are.
    void read_drone(eng::World& w) {
        auto* dropper = w.find_any("Chasers/Drone")->get_component<dw::BulletDropper>();
        eng::GameObject& shot = w.instantiate(*dropper->bullet, {0, 0, 0}, 0);
        shots.lead = dropper->lead;
        shots.flight = frames_of(shot.get_component<dw::ShotFlight>()->flight_time);
        shots.lies = frames_of(shot.get_component<dw::Lifetime>()->seconds);
        shots.size = shot.get_component<eng::Collider>()->world_size();
        drop_every = frames_of(dropper->drop_interval);
    }
    int frames_of(float seconds) const { return static_cast<int>(std::lround(seconds / rider.dt)); }

    void read_templates() {
        for (auto& file :
             std::filesystem::directory_iterator(eng::data_root() / "scenes" / "templates")) {
            std::string name = file.path().stem().string();
            const eng::SceneData* t = scenes.find_template(name);
            bool is_stage = false;
            for (const eng::ComponentData& c : t->objects.front().components)
                is_stage |= c.type == "Stage";
            if (!is_stage) continue;
            auto w = world();
            w->frame(rider.dt);
            eng::GameObject& copy = w->instantiate(*t, {0, 0, 0}, 0);
            layouts.push_back({name, crash_areas(copy), false});
        }
        std::sort(layouts.begin(), layouts.end(), [](auto& a, auto& b) { return a.name < b.name; });
    }

    pass::Course course(const Layout& l) const { return {l.obstacles, {}, band, -band, {}}; }
};

const RealGame& game() {
    static const RealGame g;
    return g;
}

std::vector<pass::Entry> sorted(const std::set<pass::Entry>& s) {
    return {s.begin(), s.end()};
}

// Every point at which a segment can hand the character over to the next: the exits of the run's
// first stages from the run's start, then of every layout from those, until nothing new comes.
std::vector<pass::Entry> hand_over_points() {
    const RealGame& g = game();
    std::set<pass::Entry> points;
    pass::Entry start = pass::entry_at(g.start.x, g.start_direction);
    for (const Layout& l : g.layouts)
        if (l.at_run_start) {
            auto r = pass::cross(g.course(l), g.rider, {start}, g.start.y);
            points.insert(r.exits.begin(), r.exits.end());
        }
    for (size_t before = 0; points.size() != before;) {
        before = points.size();
        std::vector<pass::Entry> from = sorted(points);
        for (const Layout& l : g.layouts)
            if (!l.at_run_start) {
                auto r = pass::cross(g.course(l), g.rider, from, g.band);
                points.insert(r.exits.begin(), r.exits.end());
            }
    }
    return sorted(points);
}

const std::vector<pass::Entry>& entries() {
    static const std::vector<pass::Entry> e = hand_over_points();
    return e;
}

std::string describe(const pass::Entry& e) {
    return "x " + std::to_string(pass::x_of(e)) +
           (e.direction < 0 ? " sliding left" : " sliding right");
}

TEST(Passability, TheRealLayoutsAndTheCharacterAreWhatTheCheckReads) {
    const RealGame& g = game();
    EXPECT_EQ(g.layouts.size(), 13u); // ten templates and the run's three first stages
    EXPECT_FLOAT_EQ(g.rider.angle, 30);
    EXPECT_GT(g.rider.speed, 0);
    EXPECT_LT(g.rider.left, 0);
    EXPECT_GT(g.rider.right, 0);
    // Each segment's stretch is crossed by itself only if no obstacle reaches across its seams.
    float reach = std::hypot(g.rider.size.x, g.rider.size.y) / 2 +
                  std::hypot(g.rider.offset.x, g.rider.offset.y);
    for (const Layout& l : g.layouts) {
        SCOPED_TRACE(l.name);
        EXPECT_FALSE(l.obstacles.empty());
        for (const pass::Obb& o : l.obstacles) {
            float extent = std::abs(o.half.x * o.sn) + std::abs(o.half.y * o.cs);
            EXPECT_LT(std::abs(o.centre.y) + extent + reach, g.band);
        }
    }
    // Both ways, across the whole width: the hand-over points are not a few lucky ones.
    const auto& e = entries();
    EXPECT_GT(e.size(), 100u);
    EXPECT_TRUE(std::any_of(e.begin(), e.end(), [](auto& p) { return p.direction < 0; }));
    EXPECT_TRUE(std::any_of(e.begin(), e.end(), [](auto& p) { return p.direction > 0; }));
}

TEST(Passability, EveryLayoutCanBeCrossedFromEveryPointAPreviousSegmentCanLeaveTheCharacterAt) {
    const RealGame& g = game();
    for (const Layout& l : g.layouts) {
        if (l.at_run_start) continue;
        SCOPED_TRACE(l.name);
        auto r = pass::cross(g.course(l), g.rider, entries(), g.band);
        for (size_t i = 0; i < entries().size(); ++i)
            EXPECT_TRUE(r.crossed[i]) << "stuck entering at " << describe(entries()[i]);
    }
}

// The check itself: a layout that cannot be crossed fails it, and a layout that needs taps at
// the right moments passes it.
TEST(Passability, TheSearchFailsAWallAcrossTheSlopeAndFindsTheTapsThroughAGate) {
    const RealGame& g = game();
    pass::Course wall{{}, {}, 4, -4, {}};
    for (float x = -3; x <= 3; x += 0.4f)
        wall.fixed.push_back({{x, 0}, {0.25f, 0.2f}});
    auto r = pass::cross(wall, g.rider, entries(), 4);
    EXPECT_TRUE(std::none_of(r.crossed.begin(), r.crossed.end(), [](bool c) { return c; }));

    // Two gates, each a little wider than the character needs on a diagonal, far apart across
    // the slope: no single diagonal line goes through both.
    pass::Course gates{{}, {}, 4, -4, {}};
    for (float x = -3; x <= 3; x += 0.1f) {
        if (std::abs(x - 1.0f) > 1.1f) gates.fixed.push_back({{x, 1.5f}, {0.06f, 0.1f}});
        if (std::abs(x + 1.2f) > 1.1f) gates.fixed.push_back({{x, -2.5f}, {0.06f, 0.1f}});
    }
    std::vector<pass::Entry> from{pass::entry_at(0, -1), pass::entry_at(2, +1),
                                  pass::entry_at(-2.4f, -1)};
    r = pass::cross(gates, g.rider, from, 4);
    EXPECT_EQ(r.crossed, (std::vector<bool>{true, true, true}));
}

// A shot aimed at a character that cannot turn away is a hit (in a corridor too narrow for even
// a quick turn and back); with room to turn it is dodged.
TEST(Passability, AShotAimedIntoACorridorIsAHitAndOnOpenSnowIsDodged) {
    const RealGame& g = game();
    float r = eng::deg_to_rad(g.rider.angle);
    eng::Vec2 along{-std::cos(r), -std::sin(r)}, side{std::sin(r), -std::cos(r)};
    pass::Course corridor{{}, {}, 4, 1.5f, g.shots};
    for (float t = -0.5f; t < 6; t += 0.1f)
        for (float w : {-0.4f, 0.4f})
            corridor.fixed.push_back(
                {{2.4f + along.x * t + side.x * w, 4 + along.y * t + side.y * w}, {0.05f, 0.05f}});
    std::vector<pass::Entry> from{pass::entry_at(2.4f, -1)};
    EXPECT_EQ(pass::cross(corridor, g.rider, from, 4).crossed, std::vector<bool>{true});
    corridor.shots.drops = {6};
    EXPECT_EQ(pass::cross(corridor, g.rider, from, 4).crossed, std::vector<bool>{false});

    pass::Course open{{}, {}, 4, 1.5f, g.shots};
    open.shots.drops = {6, 40};
    EXPECT_EQ(pass::cross(open, g.rider, from, 4).crossed, std::vector<bool>{true});
}

// With the hazards in motion: the run scene's own yeti and snowball spawner, run by their own
// components, around each layout. An entry the character cannot even get going from (a hazard
// sitting on it as the character comes in) is the previous stretch's to dodge; from every other
// one the layout must still be crossed.
struct Hazards {
    std::vector<std::vector<pass::Obb>> per_frame;
};

// The camera, the yeti and the snowball spawner, as the run scene has them, on their own.
struct HazardScene {
    eng::SceneLibrary scenes;
    HazardScene() {
        eng::Json run = eng::read_json_file(eng::data_root() / "scenes" / "run.json");
        eng::Json kept = eng::Json::array();
        const std::string group = "Chasers";
        for (const eng::Json& o : run["objects"]) {
            std::string name = o["name"], parent = o.value("parent", "");
            if (name == "Main Camera" || name == group || parent.rfind(group + "/Yeti", 0) == 0 ||
                (parent == group && (name == "Yeti" || name == "SnowballSpawner")))
                kept.push_back(o);
        }
        scenes.add_scene("hazards.json", {{"objects", kept}});
        scenes.add_template(
            "snowball", "templates/snowball.json",
            eng::read_json_file(eng::data_root() / "scenes" / "templates" / "snowball.json"));
        scenes.validate(game().content.types, game().content.assets);
    }
};

Hazards hazards_around(float yeti_x, uint64_t seed, int frames) {
    static const HazardScene scene;
    const RealGame& g = game();
    std::unique_ptr<eng::StandInServices> stand_ins; // outlives the World
    eng::World w(g.content.types, scene.scenes, g.content.assets);
    stand_ins = std::make_unique<eng::StandInServices>(w);
    w.log().set_echo(false);
    w.load_scene(0);
    w.frame(g.rider.dt);
    w.random().reseed(seed);
    const float centre = -60; // the layout stands here, far from the run's start
    const float run_in = 8;   // seconds of snowballs before the character comes in
    eng::GameObject* camera = w.find("Main Camera");
    eng::GameObject* yeti = w.find("Chasers/Yeti");
    // The camera trails the character by the run scene's own offset.
    float cam_offset = g.start.y - camera->transform().position().y;
    yeti->transform().set_position({yeti_x, centre, 0});
    float descent = g.rider.speed * std::sin(eng::deg_to_rad(g.rider.angle));
    Hazards h;
    int lead_in = static_cast<int>(std::lround(run_in / g.rider.dt));
    for (int f = -lead_in; f < frames; ++f) {
        float character_y = centre + g.band - descent * g.rider.dt * static_cast<float>(f + 1);
        eng::Vec3 c = camera->transform().position();
        camera->transform().set_position({c.x, character_y - cam_offset, c.z});
        w.frame(g.rider.dt);
        if (f < 0) continue;
        std::vector<pass::Obb> now = crash_areas(*yeti, -centre);
        for (eng::GameObject* o : w.objects())
            if (o->name() == "Snowball" && o->active_in_hierarchy())
                for (pass::Obb b : crash_areas(*o, -centre))
                    now.push_back(b);
        h.per_frame.push_back(std::move(now));
    }
    return h;
}

TEST(Passability, TheDronesShotsTheYetiAndTheSnowballsInMotionLeaveEveryLayoutCrossable) {
    const RealGame& g = game();
    int frames = static_cast<int>(2 * g.band / (g.rider.speed * 0.5f * g.rider.dt)) + 10;
    ASSERT_GT(g.drop_every, 0);
    std::mt19937 pick(13);
    int checked = 0;
    for (const Layout& l : g.layouts) {
        if (l.at_run_start) continue;
        for (uint64_t seed : {1u, 2u, 3u}) {
            float yeti_x = std::uniform_real_distribution<float>(-2.4f, 2.4f)(pick);
            // The drone's clock runs from the run's start: each seed meets its shots at another
            // point of the drop cycle.
            int phase = static_cast<int>(seed - 1) * g.drop_every / 3;
            SCOPED_TRACE(l.name + ", seed " + std::to_string(seed));
            pass::Course c = g.course(l);
            c.moving = hazards_around(yeti_x, seed, frames).per_frame;
            ASSERT_TRUE(std::any_of(c.moving.begin(), c.moving.end(), [](auto& f) {
                return f.size() > 1;
            })) << "no snowball came by";
            c.shots = g.shots;
            for (int drop = phase; drop < frames; drop += g.drop_every)
                c.shots.drops.push_back(drop);
            auto r = pass::cross(c, g.rider, entries(), g.band);
            for (size_t i = 0; i < entries().size(); ++i) {
                if (!r.got_going[i]) continue;
                ++checked;
                EXPECT_TRUE(r.crossed[i]) << "trapped after entering at " << describe(entries()[i]);
            }
        }
    }
    EXPECT_GT(checked, 0);
}

} // namespace
