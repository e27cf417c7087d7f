/*
 * Shows or hides the button each time the component is enabled, by asking the BestRunViewer
 * service whether a best run is kept, and starts playback through that same service.
 */
#include "screens/watch_best_run.h"

#include "platform/automation/best_run_viewer.h"
#include "platform/engine/type_builder.h"
#include "platform/engine/world.h"

namespace dw {

void WatchBestRun::describe(eng::TypeBuilder<WatchBestRun>& t) {
    t.field("button", &WatchBestRun::button).method("Watch", &WatchBestRun::start_watching);
}

void WatchBestRun::on_enable() {
    button->set_active(world().services().get<eng::BestRunViewer>().best_run_kept());
}

void WatchBestRun::start_watching() {
    world().services().get<eng::BestRunViewer>().watch_best_run();
}

} // namespace dw
