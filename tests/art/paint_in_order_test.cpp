#include "art/paint_in_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <vector>

namespace chainfall {
namespace {

platform::Bitmap Marked(size_t index) {
    platform::Bitmap picture(1, 1);
    picture.Pixels[0] = uint8_t(index);
    return picture;
}

// The first picture waits until the last one is painted, so the last is done first; the
// pictures are still handed over in order, each with its own pixels.
TEST(PaintInOrder, PicturesFinishedOutOfOrderAreHandedOverInOrder) {
    constexpr size_t Count = 6;
    std::mutex guard;
    std::condition_variable lastDone;
    bool last = false;
    PaintJobs jobs;
    jobs.costs.assign(Count, 1);
    jobs.budget = Count;
    jobs.paint = [&](size_t i) {
        std::unique_lock lock(guard);
        if (i == 0) lastDone.wait(lock, [&] { return last; });
        if (i == Count - 1) {
            last = true;
            lastDone.notify_all();
        }
        return Marked(i);
    };
    std::vector<size_t> order, marks;
    jobs.add = [&](size_t i, platform::Bitmap&& picture) {
        order.push_back(i);
        marks.push_back(picture.Pixels[0]);
    };
    PaintInOrder(jobs, 3);
    const std::vector<size_t> expected = {0, 1, 2, 3, 4, 5};
    EXPECT_EQ(order, expected);
    EXPECT_EQ(marks, expected);
}

// Pixels being painted or waiting to be handed over never pass the budget, except a picture
// larger than the budget on its own; every picture is painted once.
TEST(PaintInOrder, PixelsInFlightStayWithinTheBudget) {
    struct Case {
        std::vector<size_t> costs;
        size_t budget;
        size_t mostAllowed;
    };
    const std::vector<Case> cases = {
        {{4, 4, 4, 4, 4, 4, 4, 4}, 8, 8},
        {{10, 1, 1, 1, 10, 1, 1, 10}, 11, 11},
        {{20, 1, 20, 1}, 5, 20},  // each big one alone
    };
    for (const Case& c : cases) {
        std::atomic<size_t> inFlight = 0, most = 0, painted = 0;
        PaintJobs jobs;
        jobs.costs = c.costs;
        jobs.budget = c.budget;
        jobs.paint = [&](size_t i) {
            const size_t now = inFlight += c.costs[i];
            size_t seen = most;
            while (now > seen && !most.compare_exchange_weak(seen, now)) {
            }
            ++painted;
            return Marked(i);
        };
        jobs.add = [&](size_t i, platform::Bitmap&&) { inFlight -= c.costs[i]; };
        PaintInOrder(jobs, 4);
        EXPECT_EQ(painted, c.costs.size());
        EXPECT_LE(most, c.mostAllowed) << "budget " << c.budget;
    }
}

}  // namespace
}  // namespace chainfall
