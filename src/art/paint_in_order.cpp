/*
 * Worker threads claim picture indices in rising order and paint them outside the lock, while the
 * calling thread waits for each index in turn, hands the picture on and then gives its cost back.
 * One mutex guards the claim counter, the cost in flight and the finished pictures, and one
 * condition variable announces every change to them.
 */
#include "art/paint_in_order.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/runtime/memory_policy.h"

namespace chainfall {
namespace {

constexpr unsigned MaxThreads = 8;

class InOrderPainter {
public:
    explicit InOrderPainter(const PaintJobs& jobs) : jobs(jobs), painted(jobs.costs.size()) {}

    void Run(unsigned threads) {
        // The jthreads join when this vector goes out of scope; by then all indices are claimed,
        // so each worker finds nothing left and returns.
        std::vector<std::jthread> workers;
        for (unsigned t = 0; t < threads; ++t) workers.emplace_back([this] { Work(); });
        for (size_t i = 0; i < painted.size(); ++i) {
            jobs.add(i, TakeWhenPainted(i));
            Release(i);  // only now: the picture lived on until added
        }
    }

private:
    // A job may start when it fits the budget beside those in flight, or when none is.
    bool CanStart() const {
        // With a budget of 100 and 60 in flight, a picture of 50 waits. One of 150 starts once
        // nothing else is in flight; without that case it would wait forever.
        return next < painted.size() && (inFlight == 0 || inFlight + jobs.costs[next] <= jobs.budget);
    }

    void Work() {
        std::unique_lock lock(guard);
        for (;;) {
            changed.wait(lock, [this] { return next >= painted.size() || CanStart(); });
            if (next >= painted.size()) return;
            // Claiming and charging happen under the same lock, so no two workers take one index
            // or spend the same room.
            const size_t index = next++;
            inFlight += jobs.costs[index];
            lock.unlock();
            platform::Bitmap picture = jobs.paint(index);
            lock.lock();
            painted[index] = std::move(picture);
            // Wakes all, since the caller and the workers wait on the same variable for different
            // things.
            changed.notify_all();
        }
    }

    platform::Bitmap TakeWhenPainted(size_t index) {
        std::unique_lock lock(guard);
        changed.wait(lock, [&] { return painted[index].has_value(); });
        platform::Bitmap picture = std::move(*painted[index]);
        painted[index].reset();
        return picture;
    }

    void Release(size_t index) {
        std::lock_guard lock(guard);
        inFlight -= jobs.costs[index];
        changed.notify_all();
    }

    const PaintJobs& jobs;
    std::mutex guard;
    std::condition_variable changed;
    std::vector<std::optional<platform::Bitmap>> painted;
    size_t next = 0;
    size_t inFlight = 0;
};

}  // namespace

void PaintInOrder(const PaintJobs& jobs, unsigned threads) {
    if (threads <= 1) {
        for (size_t i = 0; i < jobs.costs.size(); ++i) jobs.add(i, jobs.paint(i));
        return;
    }
    platform::ShareOneHeapAcrossThreads();
    InOrderPainter(jobs).Run(threads);
}

unsigned PaintThreads() {
    // hardware_concurrency may return 0 when the count is unknown; the clamp makes that 1.
    return std::clamp(std::thread::hardware_concurrency(), 1u, MaxThreads);
}

}  // namespace chainfall
