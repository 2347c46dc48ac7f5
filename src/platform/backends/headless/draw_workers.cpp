/*
 * Shares the numbered pieces of a job between the calling thread and sleeping helpers. RunOn
 * publishes a round under the lock, wakes the helpers and works on it too, then waits for pieces
 * still in helpers' hands; Serve copies the round and runs the same Work loop. There is one
 * current round, so RunOn must not be entered again before it returns.
 */
#include "platform/backends/headless/draw_workers.h"

namespace chainfall::platform::raster {

DrawWorkers::DrawWorkers(int helpers) {
    threads.reserve(size_t(helpers > 0 ? helpers : 0));
    for (int i = 0; i < helpers; ++i) threads.emplace_back([this, i] { Serve(i + 1); });
}

DrawWorkers::~DrawWorkers() {
    {
        std::lock_guard guard(lock);
        stopping = true;
    }
    wake.notify_all();
    for (std::thread& thread : threads) thread.join();
}

void DrawWorkers::RunOn(uint32_t pieces, void* context, Call job) {
    if (pieces == 0) return;
    Round round;
    {
        std::lock_guard guard(lock);
        round = {current.Number + 1, pieces, context, job};
        current = round;
        // Zeroed before the new claim is published, since a helper may finish a piece right after
        // that.
        done.store(0);
        claim.store(uint64_t(round.Number) << 32);
    }
    if (!threads.empty()) wake.notify_all();
    Work(round, 0);
    if (done.load() == pieces) return;
    std::unique_lock guard(lock);
    finished.wait(guard, [&] { return done.load() == pieces; });
}

void DrawWorkers::Work(const Round& round, int worker) {
    const uint64_t number = uint64_t(round.Number) << 32;
    uint64_t ticket = claim.load();
    for (;;) {
        // Piece 5 of round 3 is the ticket 3 * 2^32 + 5. A late helper must stop here, as its
        // round's context may be gone once RunOn has returned.
        if ((ticket & ~0xFFFFFFFFull) != number || uint32_t(ticket) >= round.Pieces) return;
        if (!claim.compare_exchange_weak(ticket, ticket + 1)) continue;
        round.Job(round.Context, worker, uint32_t(ticket));
        if (done.fetch_add(1) + 1 == round.Pieces) {
            std::lock_guard guard(lock);  // the caller may be about to wait
            finished.notify_one();
        }
        ticket = claim.load();
    }
}

void DrawWorkers::Serve(int worker) {
    uint32_t seen = 0;
    std::unique_lock guard(lock);
    for (;;) {
        wake.wait(guard, [&] { return stopping || current.Number != seen; });
        if (stopping) return;
        const Round round = current;
        seen = round.Number;
        guard.unlock();
        Work(round, worker);
        guard.lock();
    }
}

}  // namespace chainfall::platform::raster
