// Frame logic of the run scene at ten times its live objects, against the same run as it is.
#include "bench/perf/perf_game.h"
#include "bench/perf/rows.h"
#include "bench/perf/samples.h"
#include "platform/engine/game_object.h"

#include <cstdio>
#include <vector>

namespace perf {

namespace {

constexpr int copies = 9;           // beside each live slope segment: ten times the slope
constexpr int frames_measured = 60; // a second of play, while the copies are still on the slope

// The live root objects made from the slope's segment template.
std::vector<eng::GameObject*> segments(eng::World& world) {
    std::vector<eng::GameObject*> out;
    for (eng::GameObject* o : world.objects())
        if (!o->parent() && o->name() == "Segment") out.push_back(o);
    return out;
}

// Per-frame logic (no drawing), with the live objects counted each frame.
Samples measure(PerfGame& game, double& objects) {
    Samples s;
    objects = 0;
    for (int i = 0; i < frames_measured; ++i) {
        game.play();
        Clock::time_point t0 = Clock::now();
        game.step();
        s.add(micros_since(t0));
        objects += static_cast<double>(game.world->objects().size()) / frames_measured;
    }
    return s;
}

} // namespace

int objects_row() {
    PerfGame normal(1), crowded(1);
    normal.warm_up();
    crowded.warm_up();
    const eng::SceneData* segment = crowded.content.scenes.find_template("segment");
    if (!segment) return 1;
    // Copies of the slope side by side with it, out of the view, so they live as long as it does
    // and nothing they hold switches off for leaving the view; added until the live objects are
    // ten times as many.
    size_t target = 10 * normal.world->objects().size();
    std::vector<eng::GameObject*> originals = segments(*crowded.world);
    for (int k = 1; crowded.world->objects().size() < target && k < 100; ++k) {
        for (eng::GameObject* s : originals) {
            eng::Vec3 at = s->transform().position();
            crowded.world->instantiate(*segment, {at.x + 8.0f * float(k), at.y, at.z},
                                       s->transform().rotation());
        }
        crowded.frame(); // a segment fills itself with stages at its set-up
    }
    double normal_objects = 0, crowded_objects = 0;
    Samples base = measure(normal, normal_objects);
    Samples many = measure(crowded, crowded_objects);
    print_row("objects", many, base, "us");
    std::printf("objects-count %.1f %.1f\n", crowded_objects, normal_objects);
    return 0;
}

} // namespace perf
