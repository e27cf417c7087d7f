#include "platform/store/handover_ring.h"

#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace {

// Each side keeps its own look at the other's index: a stale look must never let a push
// overwrite a value not yet popped, nor a pop read a slot not yet written.
TEST(HandoverRing, FillsToItsSizeRefusesOneMoreAndTakesAgainOncePopped) {
    eng::HandoverRing<int, 4> ring;
    for (int round = 0; round < 3; ++round) { // past the end of the slots, more than once
        for (int i = 0; i < 4; ++i)
            EXPECT_TRUE(ring.push(round * 10 + i));
        EXPECT_FALSE(ring.push(99)) << "round " << round;
        int v = -1;
        EXPECT_TRUE(ring.pop(v));
        EXPECT_EQ(v, round * 10);
        EXPECT_TRUE(ring.push(round * 10 + 4)) << "a popped slot is free again";
        EXPECT_FALSE(ring.push(99));
        for (int i = 1; i <= 4; ++i) {
            ASSERT_TRUE(ring.pop(v));
            EXPECT_EQ(v, round * 10 + i);
        }
        EXPECT_FALSE(ring.pop(v)) << "round " << round;
    }
}

// Two threads, a ring far smaller than what passes through it: every value arrives once, in
// order, whether the pushing side or the popping side runs ahead.
TEST(HandoverRing, PassesEveryValueInOrderBetweenTwoThreads) {
    constexpr int count = 200000;
    eng::HandoverRing<int, 8> ring;
    std::thread pusher([&] {
        for (int i = 0; i < count;)
            if (ring.push(i))
                ++i;
            else
                std::this_thread::yield();
    });
    std::vector<int> received;
    received.reserve(count);
    for (int v; static_cast<int>(received.size()) < count;)
        if (ring.pop(v))
            received.push_back(v);
        else
            std::this_thread::yield();
    pusher.join();
    int v;
    EXPECT_FALSE(ring.pop(v));
    for (int i = 0; i < count; ++i)
        ASSERT_EQ(received[i], i) << "at " << i;
}

} // namespace
