#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <vector>

namespace eng {

class Component;
struct Method;
struct Time;
struct ScheduledEntry;

// A timed routine: a coroutine owned by a component. It runs at once when started, up to its
// first wait, and is ended (never resumed) when its owner is switched off or destroyed.
class Routine {
  public:
    struct promise_type {
        Routine get_return_object() { return Routine{Handle::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
        ScheduledEntry* entry = nullptr;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
    Routine& operator=(Routine&&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }
    Handle release() {
        Handle h = handle_;
        handle_ = nullptr;
        return h;
    }

  private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

// co_await wait(t): resumes on the first frame at which t seconds of game time have passed.
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// co_await next_frame(): resumes on the next frame.
struct WaitFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

inline WaitSeconds wait(float seconds) {
    return {seconds};
}
inline WaitFrame next_frame() {
    return {};
}

struct ScheduledEntry {
    Component* owner = nullptr;
    Routine::Handle routine;        // a timed routine, or
    const Method* method = nullptr; // a timed call by name
    float interval = -1;            // repeat interval of a timed call; < 0 for once
    double due_clock = 0;           // game clock at which the wait is over
    uint64_t wait_frame = 0;        // frame in which the wait began; resumes only after it
    uint64_t wait_order = 0;        // entries that are due resume in the order they began waiting
    bool running = false;
    bool finished = false;
    class Scheduler* scheduler = nullptr;
};

// Runs timed routines and timed calls against the game clock.
class Scheduler {
  public:
    explicit Scheduler(const Time& time) : time_(time) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    void start(Component& owner, Routine routine);
    void call_later(Component& owner, const Method& method, float delay, float interval);
    // Ends every routine of this owner; timed calls are kept unless `calls_too`.
    void end_owned_by(const Component& owner, bool calls_too);
    // Resumes every routine and timed call whose wait is over.
    void run_due();

    void suspend(ScheduledEntry& entry, float seconds);
    size_t routine_count(const Component& owner) const;
    size_t size() const { return entries_.size(); }

  private:
    void finish(ScheduledEntry& entry);
    void compact();

    const Time& time_;
    std::vector<std::unique_ptr<ScheduledEntry>> entries_;
    uint64_t next_order_ = 0;
    int running_due_ = 0; // entries are only erased outside run_due
};

} // namespace eng
