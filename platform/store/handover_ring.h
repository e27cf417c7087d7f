#pragma once

#include <array>
#include <atomic>
#include <cstddef>

namespace eng {

// A fixed ring of values passed from one thread to another with neither a lock nor an
// allocation: one thread pushes, one at a time pops (a popping side that changes threads must
// hold a lock of its own while it pops). A push costs the same whether the other side is idle
// or busy, and fails only when the ring is full.
template <class T, std::size_t N> class HandoverRing {
  public:
    bool push(const T& value) {
        std::size_t head = head_.load(std::memory_order_relaxed);
        // The other side's index is read again only when the ring looks full: reading it on
        // every push would fetch the cache line the popping thread last wrote.
        if (head - pushers_tail_ == N) {
            pushers_tail_ = tail_.load(std::memory_order_acquire);
            if (head - pushers_tail_ == N) return false;
        }
        slots_[head % N] = value;
        head_.store(head + 1, std::memory_order_release);
        return true;
    }
    bool pop(T& value) {
        std::size_t tail = tail_.load(std::memory_order_relaxed);
        if (tail == poppers_head_) {
            poppers_head_ = head_.load(std::memory_order_acquire);
            if (tail == poppers_head_) return false;
        }
        value = slots_[tail % N];
        tail_.store(tail + 1, std::memory_order_release);
        return true;
    }

  private:
    alignas(64) std::array<T, N> slots_{};
    // Each side's own index and its last look at the other's share a line that only that side
    // writes, so that the two threads do not fight over one cache line.
    alignas(64) std::atomic<std::size_t> head_{0};
    std::size_t pushers_tail_ = 0;
    alignas(64) std::atomic<std::size_t> tail_{0};
    std::size_t poppers_head_ = 0;
};

} // namespace eng
