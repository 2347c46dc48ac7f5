/*
 * Checks which booster a chain earns and which tile receives it. The first tests call
 * GetBoosterType with just a length, a direction and thresholds; the others run frames in a
 * BoosterScene, where a swipe has to settle before the new tile carries its booster. The request
 * is an AddBoosterData component that is gone once handled, while an earned booster stays as
 * BoosterData and a picture on the tile.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "systems/booster_creation_system.h"
#include "systems/booster_scene.h"

namespace chainfall {
namespace {

using testing::BoosterScene;
using testing::Thresholds;

TEST(BoosterKind, LengthPicksTheKindAndTheLastStepOrientsALineBooster) {
    const GameConfiguration config = Thresholds(5, 6, 8);
    // With thresholds 5, 6 and 8, length 4 earns nothing, 5 a line booster, 6 and 7 a cross, 8 and
    // up a star. Direction matters only for the line booster, where a value outside the four known
    // ones gives Normal.
    const std::vector<std::tuple<int, MoveDirection, BoosterType>> cases = {
        {0, MoveDirection::Horizontal, BoosterType::Normal},
        {4, MoveDirection::Vertical, BoosterType::Normal},
        {5, MoveDirection::Horizontal, BoosterType::Horizontal},
        {5, MoveDirection::Vertical, BoosterType::Vertical},
        {5, MoveDirection::DiagonalLeft, BoosterType::DiagonalLeft},
        {5, MoveDirection::DiagonalRight, BoosterType::DiagonalRight},
        {6, MoveDirection::Vertical, BoosterType::Cross},
        {7, MoveDirection::DiagonalLeft, BoosterType::Cross},
        {8, MoveDirection::Horizontal, BoosterType::Star},
        {25, MoveDirection::Vertical, BoosterType::Star},
        {5, MoveDirection(9), BoosterType::Normal},
    };
    for (const auto& [size, direction, kind] : cases)
        EXPECT_EQ(BoosterCreationSystem::GetBoosterType(size, direction, config), kind)
            << size << " tiles, " << ToString(direction);
}

// The cross test comes before the regular one.
TEST(BoosterKind, ACrossThresholdBelowTheRegularOneStillGivesCross) {
    const GameConfiguration config = Thresholds(6, 4, 8);
    // Length 3 meets neither threshold; length 4 meets the cross one though the regular one is 6.
    EXPECT_EQ(BoosterCreationSystem::GetBoosterType(3, MoveDirection::Vertical, config), BoosterType::Normal);
    EXPECT_EQ(BoosterCreationSystem::GetBoosterType(4, MoveDirection::Vertical, config), BoosterType::Cross);
    EXPECT_EQ(BoosterCreationSystem::GetBoosterType(5, MoveDirection::Vertical, config), BoosterType::Cross);
}

// The chain's last plain cell is on the top row: the refill's new tile there gets the booster.
TEST(BoosterCreation, TheTileLandingInTheChainsLastPlainCellBecomesTheBooster) {
    // The last chain turns down and ends at (4, 1), one row lower, where the 1 closing the second
    // row continues the colour.
    const std::vector<std::tuple<testing::Cells, BoosterType>> cases = {
        {{{0, 0}, {1, 0}, {2, 0}, {3, 0}}, BoosterType::Normal},
        {{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}, BoosterType::Horizontal},
        {{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {4, 1}}, BoosterType::Cross},
    };
    for (const auto& [chain, kind] : cases) {
        SCOPED_TRACE(chain.size());
        BoosterScene scene({"11111", "22221", "33333"});
        scene.Swipe(chain);
        ASSERT_TRUE(scene.Settle());
        const auto [x, y] = chain.back();
        // The request must be used up even when the chain earned nothing.
        EXPECT_EQ(scene.Count<AddBoosterData>(), 0u);
        if (kind == BoosterType::Normal) {
            EXPECT_EQ(scene.Count<BoosterData>(), 0u);
            EXPECT_TRUE(scene.Markers().empty());
            continue;
        }
        ASSERT_TRUE(scene.Has<BoosterData>(x, y));
        // The component and the picture are checked apart, since either could be set without the
        // other.
        EXPECT_EQ(scene.Entities().GetComponentData<BoosterData>(scene.At(x, y)).Type, kind);
        EXPECT_EQ(scene.Shown(x, y), kind);
        EXPECT_EQ(scene.Count<BoosterData>(), 1u) << "later settles of the turn ask with size 0";
    }
}

// A chain ending on a booster: the new booster goes where its last plain tile was, and the
// length that picks its kind counts the booster too.
TEST(BoosterCreation, TheBoosterCellIsTheLastPlainOneAndTheLengthCountsBoosters) {
    BoosterScene scene({"11111", "22222", "33333"});
    scene.MakeBooster(4, 0, BoosterType::Vertical);
    // Five cells with the booster included earn a line booster, while four plain tiles would earn
    // nothing. The last step runs sideways, so the result is Horizontal.
    scene.Swipe({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}});
    ASSERT_TRUE(scene.Settle());
    EXPECT_EQ(scene.Shown(3, 0), BoosterType::Horizontal);
    EXPECT_EQ(scene.Markers(), (testing::Cells{{3, 0}})) << "the vertical booster has fired";
}

TEST(BoosterCreation, ATileThatIsAlreadyABoosterKeepsItsKind) {
    BoosterScene scene({"123", "456"});
    const platform::Entity star = scene.MakeBooster(1, 0, BoosterType::Star);
    // Attached by hand, without a swipe. Length 5 with a vertical step would make a plain tile a
    // Vertical booster; here one step must drop the request and leave Star.
    scene.Entities().AddComponentData(star, AddBoosterData{5, MoveDirection::Vertical});
    scene.rt.Step();
    EXPECT_EQ(scene.Entities().GetComponentData<BoosterData>(star).Type, BoosterType::Star);
    EXPECT_EQ(scene.Shown(1, 0), BoosterType::Star);
    EXPECT_FALSE(scene.Entities().HasComponent<AddBoosterData>(star));
}

}  // namespace
}  // namespace chainfall
