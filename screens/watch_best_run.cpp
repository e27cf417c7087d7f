#include "screens/watch_best_run.h"

#include "platform/automation/best_run_viewer.h"
#include "platform/engine/type_builder.h"
#include "platform/engine/world.h"

namespace dw {

void WatchBestRun::describe(eng::TypeBuilder<WatchBestRun>& t) {
    t.field("button", &WatchBestRun::button).method("Watch", &WatchBestRun::Watch);
}

void WatchBestRun::on_enable() {
    auto* viewer = world().services().find<eng::BestRunViewer>();
    if (button) button->set_active(viewer && viewer->best_run_kept());
}

void WatchBestRun::Watch() {
    if (auto* viewer = world().services().find<eng::BestRunViewer>()) viewer->watch_best_run();
}

} // namespace dw
