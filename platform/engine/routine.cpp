/*
 * Keeps coroutines and delayed method calls as heap entries and runs them against the game clock.
 * A co_await finds its entry through the coroutine's promise and records there when the wait ends;
 * run_due later gathers the entries whose wait is over and resumes or calls them in the order they
 * began waiting. An entry that ends is marked finished, and compact erases it once no pass is
 * under way.
 */
#include "platform/engine/routine.h"

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/engine/type_registry.h"

#include <algorithm>

namespace eng {

namespace {
// Guards against the float frame times summing to a hair under the wait.
constexpr double clock_epsilon = 1e-6;
} // namespace

void WaitSeconds::await_suspend(Routine::Handle h) const {
    ScheduledEntry& e = *h.promise().entry;
    e.scheduler->suspend(e, seconds);
}

void WaitFrame::await_suspend(Routine::Handle h) const {
    ScheduledEntry& e = *h.promise().entry;
    e.scheduler->suspend(e, 0.0f);
}

Scheduler::~Scheduler() {
    for (auto& e : entries_)
        if (e->routine) e->routine.destroy();
}

void Scheduler::suspend(ScheduledEntry& entry, float seconds) {
    entry.due_clock = time_.clock + seconds;
    // run_due wants a later frame than this one, so even a wait of zero seconds lasts until the
    // next frame.
    entry.wait_frame = time_.frame;
    entry.wait_order = next_order_++;
}

void Scheduler::start(Component& owner, Routine routine) {
    auto entry = std::make_unique<ScheduledEntry>();
    ScheduledEntry& e = *entry;
    e.owner = &owner;
    e.scheduler = this;
    e.routine = routine.release();
    // Must be set before the first resume, since a co_await reaches its entry through the promise.
    e.routine.promise().entry = &e;
    entries_.push_back(std::move(entry));
    e.running = true;
    e.routine.resume();
    e.running = false;
    if (e.finished || e.routine.done()) finish(e);
    compact();
}

void Scheduler::call_later(Component& owner, const Method& method, float delay, float interval) {
    auto entry = std::make_unique<ScheduledEntry>();
    entry->owner = &owner;
    entry->scheduler = this;
    entry->method = &method;
    entry->interval = interval;
    suspend(*entry, delay);
    entries_.push_back(std::move(entry));
}

void Scheduler::finish(ScheduledEntry& e) {
    e.finished = true;
    if (e.running) return; // destroyed once it has suspended
    if (e.routine) {
        e.routine.destroy();
        e.routine = nullptr;
    }
}

// Entries are marked here and not erased, so a routine may end its own owner's entries in the
// middle of a pass.
void Scheduler::end_owned_by(const Component& owner, bool calls_too) {
    for (auto& e : entries_)
        if (e->owner == &owner && !e->finished && (e->routine || calls_too)) finish(*e);
}

size_t Scheduler::routine_count(const Component& owner) const {
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [&](auto& e) {
        return e->owner == &owner && e->routine && !e->finished;
    }));
}

void Scheduler::run_due() {
    // Gathered before anything runs, because a resumed routine may start others and grow entries_.
    // The entries live on the heap, so these pointers survive that.
    std::vector<ScheduledEntry*> due;
    for (auto& e : entries_)
        if (!e->finished && e->wait_frame < time_.frame &&
            time_.clock + clock_epsilon >= e->due_clock)
            due.push_back(e.get());
    std::sort(due.begin(), due.end(),
              [](auto* a, auto* b) { return a->wait_order < b->wait_order; });
    ++running_due_;
    for (ScheduledEntry* e : due) {
        // An entry run earlier in this pass may have ended this one.
        if (e->finished) continue;
        if (e->routine) {
            e->running = true;
            e->routine.resume();
            e->running = false;
            if (e->finished || e->routine.done()) finish(*e);
            continue;
        }
        if (e->owner->game_object().active_in_hierarchy()) e->method->call(*e->owner, 0);
        if (e->interval < 0) {
            finish(*e);
        } else {
            // Counted from the due time, not from now, so late frames do not add up: due at 1.0
            // with an interval of 0.5 and run at 1.02, the next call is due at 1.5.
            e->due_clock += e->interval;
            e->wait_frame = time_.frame;
            e->wait_order = next_order_++;
        }
    }
    --running_due_;
    compact();
}

void Scheduler::compact() {
    if (running_due_ > 0) return;
    std::erase_if(entries_, [](auto& e) { return e->finished && !e->running; });
}

} // namespace eng
