#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace chainfall::platform::raster {

// Threads that share a frame's drawing with the thread that asks for it. Between frames they
// sleep on a condition, so a window at rest pays nothing for them. The caller never waits for a
// helper that has not started: pieces go to whoever asks first, and a helper that wakes late
// finds none left.
class DrawWorkers {
public:
    // `helpers` threads besides the caller.
    explicit DrawWorkers(int helpers);
    ~DrawWorkers();
    DrawWorkers(const DrawWorkers&) = delete;
    DrawWorkers& operator=(const DrawWorkers&) = delete;

    // The caller and its helpers.
    int Count() const { return int(threads.size()) + 1; }

    // Runs job(worker, piece) once for every piece below `pieces`, the caller being worker 0,
    // and returns when all are done.
    template <typename Job>
    void Run(uint32_t pieces, Job& job) {
        RunOn(pieces, &job, [](void* context, int worker, uint32_t piece) {
            (*static_cast<Job*>(context))(worker, piece);
        });
    }

private:
    using Call = void (*)(void*, int, uint32_t);
    struct Round {
        uint32_t Number = 0, Pieces = 0;
        void* Context = nullptr;
        Call Job = nullptr;
    };

    void RunOn(uint32_t pieces, void* context, Call job);
    void Serve(int worker);
    // Draws pieces of `round` until none is left.
    void Work(const Round& round, int worker);

    std::vector<std::thread> threads;
    std::mutex lock;
    std::condition_variable wake, finished;
    Round current;  // guarded by `lock`
    bool stopping = false;
    // The round's number over the next piece to hand out: a helper holding an old round's
    // details cannot take a piece of a newer one.
    std::atomic<uint64_t> claim{0};
    std::atomic<uint32_t> done{0};
};

}  // namespace chainfall::platform::raster
