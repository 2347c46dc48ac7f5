#include <gtest/gtest.h>

#include <vector>

#include "board/level_session.h"
#include "systems/gravity_scene.h"

namespace chainfall {
namespace {

using testing::BoardRecord;
using testing::GravityScene;

// The counter spends moves in the level session; what it reports is what the moves label shows
// (the in-level screen clamps it at zero, see the in-level HUD test).
class MovesCounter : public ::testing::Test {
protected:
    MovesCounter() : scene(BoardRecord({"12"})) {
        scene.Session().OnMovesChanged.Subscribe([this](int moves) { reported.push_back(moves); });
    }
    void Moves(int inOneFrame) {
        for (int i = 0; i < inOneFrame; ++i) scene.Entities().CreateEntity(MatchHappenedEvent{});
        scene.rt.Step();
    }
    LevelSession& Session() { return scene.Session(); }

    GravityScene scene;
    std::vector<int> reported;
};

// A knife finishing while a chain lands reports two moves in one frame: that is one move.
TEST_F(MovesCounter, SpendsOneMovePerFrameWithAnyMoveReported) {
    Session().SetMovesLeft(5);
    EXPECT_EQ(reported, std::vector<int>{5});
    Moves(2);
    EXPECT_EQ(Session().MovesLeft, 4);
    EXPECT_EQ(scene.Entities().Count<MatchHappenedEvent>(), 0u);
    Moves(1);
    Moves(1);
    EXPECT_EQ(Session().MovesLeft, 2);
    EXPECT_EQ(reported, (std::vector<int>{5, 4, 3, 2}));
    scene.rt.Step();
    EXPECT_EQ(Session().MovesLeft, 2);
    EXPECT_EQ(reported.size(), 4u);
}

// The count goes below zero (the label never shows it); continuing with extra moves sets it again.
TEST_F(MovesCounter, TheCountGoesBelowZeroAndExtraMovesSetItAgain) {
    Session().SetMovesLeft(1);
    Moves(1);
    Moves(1);
    EXPECT_EQ(Session().MovesLeft, -1);
    EXPECT_EQ(reported.back(), -1);
    Session().SetMovesLeft(5);  // continuing with extra moves
    EXPECT_EQ(reported.back(), 5);
    Moves(1);
    EXPECT_EQ(Session().MovesLeft, 4);
}

TEST(UpdateRemainingMovesUiSystem, CountsWithoutALabel) {
    GravityScene scene(BoardRecord({"12"}));
    scene.Session().SetMovesLeft(3);
    scene.Entities().CreateEntity(MatchHappenedEvent{});
    scene.rt.Step();
    EXPECT_EQ(scene.Session().MovesLeft, 2);
}

}  // namespace
}  // namespace chainfall
