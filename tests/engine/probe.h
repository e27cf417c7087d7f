/*
 * Shows a test the order of engine calls across objects: the overrides all go through one helper,
 * and the static list puts entries from different objects in one sequence.
 */
#pragma once

#include "platform/engine/game_object.h"
#include "platform/engine/type_builder.h"

#include <string>
#include <vector>

namespace test {

// Writes every lifecycle call it gets, as "object:call", into a shared journal.
class Probe : public eng::Component {
  public:
    // Null turns recording off; the list is not owned here and must outlive its use.
    static inline std::vector<std::string>* journal = nullptr;
    int label = 0;

    static void describe(eng::TypeBuilder<Probe>& t) { t.field("label", &Probe::label); }

    void awake() override { note("awake"); }
    void on_enable() override { note("enable"); }
    void on_disable() override { note("disable"); }
    void start() override { note("start"); }
    void update() override { note("update"); }
    void late_update() override { note("late"); }
    void on_destroy() override { note("destroy"); }

  private:
    void note(const char* what) {
        if (journal) journal->push_back(game_object().name() + ":" + what);
    }
};

} // namespace test
