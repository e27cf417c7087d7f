/*
 * Ends its object by timer, by casual mode or by being disabled, with all three going through
 * `remove`.
 */
#include "world/lifetime.h"

#include "core/read_pref.h"
#include "platform/engine/type_builder.h"
#include "platform/engine/world.h"

namespace dw {

void Lifetime::describe(eng::TypeBuilder<Lifetime>& t) {
    t.field("seconds", &Lifetime::seconds)
        .field("goneInCasualMode", &Lifetime::gone_in_casual_mode);
}

void Lifetime::update() {
    if (gone_in_casual_mode && read_pref(world(), stored::CasualMode) == 1) remove();
}

eng::Routine Lifetime::expire() {
    co_await wait(seconds);
    remove();
}

void Lifetime::remove() {
    // More than one of these can come up for the same object, so one already destroyed is skipped.
    if (!game_object().destroyed()) world().destroy(game_object());
}

} // namespace dw
