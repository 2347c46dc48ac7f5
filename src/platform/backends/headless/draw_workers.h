#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace chainfall::platform::raster {

// Threads that share a frame's drawing with the thread that asks for it. Between frames they
// sleep on a condition, so a window at rest pays nothing for them.
class DrawWorkers {
public:
    // `helpers` threads besides the caller.
    explicit DrawWorkers(int helpers);
    ~DrawWorkers();
    DrawWorkers(const DrawWorkers&) = delete;
    DrawWorkers& operator=(const DrawWorkers&) = delete;

    // The caller and its helpers.
    int Count() const { return int(threads.size()) + 1; }

    // Runs job(worker) once on every worker, the caller being worker 0, and returns when all
    // have finished. The job shares out its own work (an atomic counter, say).
    template <typename Job>
    void Run(Job& job) {
        RunOn(&job, [](void* context, int worker) { (*static_cast<Job*>(context))(worker); });
    }

private:
    using Call = void (*)(void*, int);
    void RunOn(void* context, Call call);
    void Serve(int worker);

    std::vector<std::thread> threads;
    std::mutex lock;
    std::condition_variable wake, done;
    uint64_t round = 0;  // each Run is a new round
    int running = 0;     // helpers still inside this round's job
    bool stopping = false;
    void* context = nullptr;
    Call call = nullptr;
};

}  // namespace chainfall::platform::raster
