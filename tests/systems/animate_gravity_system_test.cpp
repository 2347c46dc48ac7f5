#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pieces/tile.h"
#include "platform/scene/animator.h"
#include "systems/gravity_scene.h"

namespace chainfall {
namespace {

using platform::Entity;
using platform::GameObject;
using testing::BoardRecord;
using testing::GravityScene;
using testing::TraceLog;
using Rows = std::vector<std::string>;

constexpr float kFrame = 1.f / 60;

float Y(GameObject& visual) {
    return visual.GetTransform().Position().y;
}

bool WaitingToFall(GravityScene& scene) {
    auto& entities = scene.Entities();
    return entities.Any<GravityTag>() || entities.Any<ApplyGravityData>() ||
           entities.Any<FillEmptySlotsData>();
}

// Steps until the batch of falls has started (gravity and refill are done), at most 10 frames.
void StepUntilFallsStart(GravityScene& scene) {
    for (int i = 0; i < 10 && WaitingToFall(scene); ++i) scene.rt.Step();
}

// One tile falls two rows while two new tiles drop in from above the board.
class FallAnimation : public ::testing::Test {
protected:
    FallAnimation() : scene(BoardRecord({"1", ".", "."})) {}
    void SetUp() override {
        tile = scene.VisualAt(0, 0);
        scene.EndMove();
        StepUntilFallsStart(scene);
        batchFrame = scene.rt.FrameCount() - 1;  // the frame that started the falls
    }
    GravityScene scene;
    GameObject* tile = nullptr;
    long batchFrame = 0;
};

TEST_F(FallAnimation, EveryFallTakesThreeTenthsOfASecondWhateverItsDistance) {
    const float from = scene.CellCentre(0, 0).y, to = scene.CellCentre(0, 2).y;
    GameObject* newTop = scene.VisualAt(0, 0);
    ASSERT_NE(newTop, tile);
    const float newFrom = Y(*newTop), newTo = scene.CellCentre(0, 0).y;
    EXPECT_FLOAT_EQ(Y(*tile), from);  // a fall starts moving on the next frame

    scene.rt.RunSeconds(0.15f);
    EXPECT_LT(Y(*tile), from);
    EXPECT_GT(Y(*tile), to);
    EXPECT_LT(Y(*newTop), newFrom);
    EXPECT_GT(Y(*newTop), newTo);

    scene.rt.RunSeconds(0.15f - 2 * kFrame);
    EXPECT_GT(Y(*tile), to + 1e-4f);
    EXPECT_GT(Y(*newTop), newTo + 1e-4f);

    scene.rt.RunFrames(3);
    EXPECT_FLOAT_EQ(Y(*tile), to);
    EXPECT_FLOAT_EQ(Y(*newTop), newTo);
}

TEST_F(FallAnimation, ALandedVisualPlaysFallingAndIsTheCellsVisualFromTheStart) {
    EXPECT_EQ(scene.VisualAt(0, 2), tile);  // registered when its fall starts
    EXPECT_EQ(scene.Entities().Count<GravityTag>(), 0u);
    scene.rt.RunSeconds(0.3f + 2 * kFrame);
    for (int y = 0; y < 3; ++y) {
        auto* animator = scene.VisualAt(0, y)->GetComponent<platform::Animator>();
        ASSERT_NE(animator, nullptr);
        EXPECT_EQ(animator->State(), AnimateGravitySystem::Falling);
    }
}

// Board input opens again at the end of the settle, 0.35 s after the batch started; in that frame
// the turn's end goes through the relay to a MatchEndEvent that lasts for the frame.
TEST_F(FallAnimation, TheTurnEndsThreeAndAHalfTenthsAfterTheBatchStarted) {
    scene.rt.RunSeconds(0.35f - 2 * kFrame);
    EXPECT_TRUE(scene.Turn().InputLocked);
    EXPECT_TRUE(scene.Runs("CheckWinConditionSystem").empty());
    scene.rt.RunFrames(4);
    EXPECT_FALSE(scene.Turn().InputLocked);

    const std::vector<long> relay = scene.Runs("CheckWinConditionSystem");
    ASSERT_EQ(relay.size(), 1u);
    EXPECT_NEAR(double(relay.front() - batchFrame), 0.35 / kFrame, 1.0);
    EXPECT_EQ(scene.Runs("MatchEndSystem"), relay);  // created and destroyed in the same frame
    EXPECT_EQ(scene.Entities().Count<MatchEndEvent>(), 0u);
    EXPECT_EQ(scene.Entities().Count<CheckPossibleMoveTag>(), 1u);
}

TEST(AnimateGravitySystem, TileFallingIsPlayedOncePerBatch) {
    TraceLog trace;
    GravityScene scene(BoardRecord({"12", "..", ".."}));
    scene.EndMove();
    ASSERT_TRUE(scene.Settle());
    EXPECT_EQ(trace.Sounds("TileFalling"), 1);
}

TEST(AnimateGravitySystem, AChainThatMovedNothingEndsItsTurnAtOnce) {
    GravityScene scene(BoardRecord({"12", "34"}));
    scene.EndMove();
    scene.rt.Step();
    EXPECT_FALSE(scene.Turn().InputLocked);
    EXPECT_EQ(scene.Entities().Count<CheckGravityTag>(), 0u);
    EXPECT_EQ(scene.Entities().Count<GravityFinishedEvent>(), 1u);  // relayed in the next frame
    scene.rt.Step();
    EXPECT_EQ(scene.Runs("CheckWinConditionSystem").size(), 1u);
}

// A collectible that lands on the bottom is taken off and the board settles again: a second
// batch, which schedules its own end of settle 0.35 s after it started.
TEST(AnimateGravitySystem, EachBatchEndsItsOwnSettle) {
    GravityScene scene(BoardRecord({"C", ".", "."}));
    scene.Entities().CreateEntity(ApplyGravityData{});
    StepUntilFallsStart(scene);
    ASSERT_TRUE(scene.Settle());

    const std::vector<long> relay = scene.Runs("CheckWinConditionSystem");
    const std::vector<long> falls = scene.Runs("AnimateGravitySystem");
    ASSERT_EQ(relay.size(), 2u);
    ASSERT_GE(falls.size(), 2u);
    const long lastBatch = falls[falls.size() - 1];
    EXPECT_NEAR(double(relay.back() - lastBatch), 0.35 / kFrame, 1.0);
    EXPECT_EQ(scene.Map(), (Rows{"6", "6", "6"}));
}

}  // namespace
}  // namespace chainfall
