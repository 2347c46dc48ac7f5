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

void DrawWorkers::RunOn(void* jobContext, Call jobCall) {
    if (threads.empty()) {
        jobCall(jobContext, 0);
        return;
    }
    {
        std::lock_guard guard(lock);
        context = jobContext;
        call = jobCall;
        running = int(threads.size());
        ++round;
    }
    wake.notify_all();
    jobCall(jobContext, 0);
    std::unique_lock guard(lock);
    done.wait(guard, [this] { return running == 0; });
}

void DrawWorkers::Serve(int worker) {
    uint64_t seen = 0;
    std::unique_lock guard(lock);
    for (;;) {
        wake.wait(guard, [&] { return stopping || round != seen; });
        if (stopping) return;
        seen = round;
        const Call jobCall = call;
        void* jobContext = context;
        guard.unlock();
        jobCall(jobContext, worker);
        guard.lock();
        if (--running == 0) done.notify_one();
    }
}

}  // namespace chainfall::platform::raster
