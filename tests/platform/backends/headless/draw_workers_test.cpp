#include "platform/backends/headless/draw_workers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

namespace chainfall::platform::raster {
namespace {

// Round after round, every piece runs exactly once, on a worker that exists, and Run returns
// only when all of them have: with no helpers, a few, and more than there are pieces.
TEST(DrawWorkers, EveryPieceRunsOnceBeforeRunReturns) {
    for (const int helpers : {0, 1, 3, 6}) {
        DrawWorkers workers(helpers);
        ASSERT_EQ(workers.Count(), helpers + 1);
        std::vector<std::atomic<int>> runs(40);
        std::atomic<bool> badWorker = false;
        for (int round = 0; round < 300; ++round) {
            const uint32_t pieces = uint32_t(round % 41);  // 0 to 40, small rounds many times
            for (auto& count : runs) count.store(0);
            auto job = [&](int worker, uint32_t piece) {
                if (worker < 0 || worker >= workers.Count()) badWorker = true;
                // Long enough that helpers wake in time to take some pieces.
                std::atomic<int> spin = 0;
                while (spin.fetch_add(1, std::memory_order_relaxed) < 2000) {
                }
                runs[piece].fetch_add(1);
            };
            workers.Run(pieces, job);
            for (uint32_t piece = 0; piece < runs.size(); ++piece)
                ASSERT_EQ(runs[piece].load(), piece < pieces ? 1 : 0)
                    << helpers << " helpers, round " << round << ", piece " << piece;
        }
        EXPECT_FALSE(badWorker) << helpers << " helpers";
    }
}

}  // namespace
}  // namespace chainfall::platform::raster
