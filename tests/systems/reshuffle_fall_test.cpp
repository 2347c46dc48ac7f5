#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "board/level_session.h"
#include "systems/gravity_scene.h"
#include "systems/gravity_system.h"
#include "systems/possible_move_system.h"
#include "systems/swap_all_tile_system.h"

namespace chainfall {
namespace {

using testing::BoardRecord;
using testing::GravityScene;

// No move. The jelly-held Color1 tile at (1, 1) keeps the cell under it empty, and the stones
// beside it leave nothing to slide in: a settled board.
const std::vector<std::string> kHeldOverEmpty = {
    "2341",
    "SjS3",
    "3.14",
    "2423",
};

bool HasFall(GravityScene& scene) {
    BoardCells& board = scene.Board();
    platform::EntityCommandBuffer unused;
    ApplyGravityJob job{unused,           board.TileEntities, board.TileGos,
                        scene.Entities(), board.Width,        board.Height};
    return job.HasFall();
}

// Shuffled away, the held tile leaves a free tile over the empty cell. That tile must fall before
// the board is searched or opened for a swipe.
TEST(ReshuffleFall, ATileShuffledOverAnEmptyCellFallsBeforeTheBoardOpens) {
    int shufflesThatMovedTheHeldTile = 0;
    for (std::uint32_t seed = 1; seed <= 8; ++seed) {
        GravityScene scene(BoardRecord(kHeldOverEmpty));
        ASSERT_FALSE(HasFall(scene)) << "the board starts settled";
        scene.rt.Rng().Seed(seed);
        scene.Enable<PossibleMoveSystem, SwapAllTileSystem>();
        const platform::Entity held = scene.At(1, 1);
        scene.Entities().CreateEntity(CheckPossibleMoveTag{});

        int framesOpenWithAFall = 0;
        bool shuffled = false, reopened = false;
        for (int frame = 0; frame < 60 * 6; ++frame) {
            scene.rt.Step();
            scene.Session().TakeDialogRequests();  // the in-level screen would show the notice
            shuffled = shuffled || scene.Turn().SwapCount > 0;
            if (!shuffled || scene.Turn().InputLocked || !IsTurnSettled(scene.world)) continue;
            reopened = true;
            framesOpenWithAFall += HasFall(scene);
        }
        ASSERT_TRUE(shuffled) << "seed " << seed;
        EXPECT_TRUE(reopened) << "seed " << seed;
        EXPECT_EQ(framesOpenWithAFall, 0) << "seed " << seed;
        shufflesThatMovedTheHeldTile += scene.At(1, 1) != held;
    }
    EXPECT_GT(shufflesThatMovedTheHeldTile, 0) << "no seed showed the case";
}

}  // namespace
}  // namespace chainfall
