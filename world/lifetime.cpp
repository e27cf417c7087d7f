#include "world/lifetime.h"

namespace dw {

void Lifetime::describe(eng::TypeBuilder<Lifetime>& t) {
    t.field("seconds", &Lifetime::seconds);
}

eng::Routine Lifetime::expire() {
    co_await wait(seconds);
    remove();
}

void Lifetime::remove() {
    if (!game_object().destroyed()) world().destroy(game_object());
}

} // namespace dw
