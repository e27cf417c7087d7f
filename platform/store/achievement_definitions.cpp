/*
 * Turns a JSON document into a checked list of achievement definitions. Loading parses the file
 * and passes the document on with the file's path as the origin that error messages begin with.
 * Each entry is checked by itself first, then against the earlier ones. The first fault throws, so
 * a caller gets the complete list or none.
 */
#include "platform/store/achievement_definitions.h"

#include "platform/engine/json.h"
#include "platform/store/utf8_path.h"

#include <fstream>
#include <limits>
#include <optional>
#include <set>
#include <stdexcept>

namespace eng {

namespace {

// A fallback covers only an absent member; one that is present with the wrong type still throws.
int int_member(const Json& entry, const char* name, std::optional<int> fallback,
               const std::string& where) {
    auto it = entry.find(name);
    if (it == entry.end() && fallback) return *fallback;
    // The iterator is tested before it is dereferenced and the type before the range: 2.0 fails as
    // a non-integer, 2147483648 as too large.
    if (it == entry.end() || !it->is_number_integer() || *it < std::numeric_limits<int>::min() ||
        *it > std::numeric_limits<int>::max())
        throw std::runtime_error(where + ": \"" + name + "\" must be a 32-bit integer");
    return it->get<int>();
}

AchievementDefinition parse_one(const Json& entry, const std::string& where) {
    if (!entry.is_object()) throw std::runtime_error(where + ": not an object");
    auto title = entry.find("title");
    if (title == entry.end() || !title->is_string() || title->get<std::string>().empty())
        throw std::runtime_error(where + ": \"title\" must be a non-empty string");
    AchievementDefinition d;
    d.id = int_member(entry, "id", std::nullopt, where);
    d.title = title->get<std::string>();
    d.goal = int_member(entry, "goal", std::nullopt, where);
    d.start = int_member(entry, "start", 0, where);
    if (d.goal <= 0) throw std::runtime_error(where + ": \"goal\" must be positive");
    // A start equal to the goal is allowed, and Achievements then treats the entry as completed
    // from the outset. With a goal of 5, 5 passes and 6 throws.
    if (d.start < 0 || d.start > d.goal)
        throw std::runtime_error(where + ": \"start\" must lie between 0 and the goal");
    return d;
}

} // namespace

std::vector<AchievementDefinition> parse_achievement_definitions(const Json& document,
                                                                 const std::string& origin) {
    // A document that is not an object gets the end iterator, and so the same error as a missing
    // list.
    auto list = document.is_object() ? document.find("achievements") : document.end();
    if (list == document.end() || !list->is_array())
        throw std::runtime_error(origin + ": expected {\"achievements\": [...]}");
    std::vector<AchievementDefinition> definitions;
    std::set<int> ids;
    std::set<std::string> titles;
    for (size_t i = 0; i < list->size(); ++i) {
        std::string where = origin + ": achievement " + std::to_string(i);
        AchievementDefinition d = parse_one((*list)[i], where);
        if (!ids.insert(d.id).second)
            throw std::runtime_error(where + ": id " + std::to_string(d.id) + " repeats");
        // Achievements finds entries by title and keeps the first of equal ones, so a repeat could
        // not be reached that way.
        if (!titles.insert(d.title).second)
            throw std::runtime_error(where + ": title \"" + d.title + "\" repeats");
        definitions.push_back(std::move(d));
    }
    return definitions;
}

std::vector<AchievementDefinition> load_achievement_definitions(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error(utf8_of(file) + ": cannot be read");
    // The last argument turns parse exceptions off: bad text yields a discarded value, reported
    // below with the file's name.
    Json document = Json::parse(in, nullptr, false);
    if (document.is_discarded()) throw std::runtime_error(utf8_of(file) + ": not valid JSON");
    return parse_achievement_definitions(document, utf8_of(file));
}

} // namespace eng
