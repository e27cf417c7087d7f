/*
 * Records each event sent and queues a database insert for it unless it repeats the one stored
 * last; level_complete packs its value into a one-member object and goes through event.
 */
#include "platform/store/analytics.h"

#include "platform/engine/platform_record.h"

#include <cmath>
#include <cstdint>

namespace eng {

namespace {

// Whole numbers are written without a fraction ("300", not "300.0").
Json number(double value) {
    double whole = 0;
    // Below 9.0e15, which is under 2^53, a double holds integers exactly, so the cast loses
    // nothing; infinities, NaN and larger values stay doubles.
    bool integral =
        std::isfinite(value) && std::modf(value, &whole) == 0.0 && std::fabs(value) < 9.0e15;
    return integral ? Json(static_cast<std::int64_t>(value)) : Json(value);
}

} // namespace

Analytics::Analytics(Database& database, PlatformRecord& record, WallClock clock)
    : database_(database), record_(record), clock_(std::move(clock)) {}

void Analytics::level_complete(std::string name, std::string parameter, double value) {
    Json parameters = Json::object();
    parameters[std::move(parameter)] = number(value);
    event("levelComplete", std::move(name), std::move(parameters));
}

void Analytics::event(std::string type, std::string name, Json parameters) {
    record_.add("analyticsEvents", {{"type", type}, {"name", name}, {"parameters", parameters}});
    std::string params = parameters.dump(-1, ' ', false, Json::error_handler_t::replace);
    std::string key = Json::array({type, name, params}).dump();
    auto now = clock_();
    bool repeat = key == last_stored_ && now - last_sent_ <= repeat_window;
    // Moved on for repeats too, and only after the comparison above: the same event sent at 0, 0.9
    // and 1.8 s makes one row, as each gap is within 1 s.
    last_sent_ = now;
    if (repeat) return;
    last_stored_ = std::move(key);
    database_.write("INSERT INTO events(type, name, params, at) VALUES(?1, ?2, ?3, ?4)",
                    {std::move(type), std::move(name), std::move(params), utc_iso_time(now)});
}

} // namespace eng
