/*
 * Turns the running world into one JSON object and writes that to disk as text. dump_state passes
 * the world's objects to dump_object, which lets the field table of each component's type write
 * the values, so a newly registered field shows up with no change here. What the engine core does
 * not hold comes through the DumpSources callbacks, which may be left empty.
 */
#include "platform/automation/state_dump.h"

#include "platform/engine/game_object.h"
#include "platform/engine/json.h"
#include "platform/engine/world.h"
#include "platform/store/atomic_file.h"

#include <fstream>
#include <stdexcept>

namespace eng {

namespace {

Json vec(const Vec3& v) {
    return Json::array({v.x, v.y, v.z});
}

Json dump_object(const GameObject& o) {
    Json components = Json::object();
    for (auto& c : o.components()) {
        Json fields = Json::object();
        fields["enabled"] = c->enabled();
        for (const Field& f : c->type().fields)
            fields[f.name] = f.write(*c);
        // Two components of one type would share a key, so the later ones are numbered from 2:
        // three of type Door become Door, Door#2 and Door#3, following component order.
        std::string key = c->type().name;
        for (int n = 2; components.contains(key); ++n)
            key = c->type().name + "#" + std::to_string(n);
        components[key] = std::move(fields);
    }
    return {{"name", o.name()},
            {"path", o.path()},
            {"tag", o.tag()},
            {"active", o.active_self()},
            {"activeInHierarchy", o.active_in_hierarchy()},
            {"position", vec(o.transform().position())},
            {"rotation", o.transform().rotation()},
            {"scale", vec(o.transform().lossy_scale())},
            {"components", std::move(components)}};
}

Json log_lines(World& world) {
    Json lines = Json::array();
    for (auto& l : world.log().lines())
        lines.push_back({{"level", level_name(l.level)}, {"text", l.text}});
    return lines;
}

} // namespace

Json dump_state(World& world, const DumpSources& sources) {
    Json objects = Json::array();
    for (GameObject* o : world.objects())
        objects.push_back(dump_object(*o));
    // The source must return an object, or null, which the assignment below turns into one; a
    // "log" key of its own is replaced by the world's log lines.
    Json platform = sources.platform ? sources.platform() : Json::object();
    platform["log"] = log_lines(world);
    // Without a prefs source the entry is an empty object; without a dialog source it is null, the
    // same as when no dialog is open.
    return {{"frame", world.time().frame},
            {"time", world.time().clock},
            {"timeScale", world.time().scale},
            {"scene", world.scene_index()},
            {"prefs", sources.prefs ? sources.prefs() : Json::object()},
            {"objects", std::move(objects)},
            {"dialog", sources.dialog ? sources.dialog() : Json(nullptr)},
            {"platform", std::move(platform)}};
}

std::optional<std::string> write_dump(World& world, const DumpSources& sources,
                                      const std::filesystem::path& file) {
    // Text from outside (a stored key, a folder name in a log line) may not be UTF-8; its bad
    // bytes are written replaced rather than failing the dump.
    std::string text =
        dump_state(world, sources).dump(2, ' ', false, Json::error_handler_t::replace) + '\n';
    return write_file_atomically(file, text);
}

} // namespace eng
