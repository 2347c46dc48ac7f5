#include <gtest/gtest.h>

#include "platform/scene/game_object.h"
#include "platform/ui/graphics.h"
#include "screens/gameplay_ui.h"
#include "systems/gravity_scene.h"

namespace chainfall {
namespace {

using testing::BoardRecord;
using testing::GravityScene;

class MovesCounter : public ::testing::Test {
protected:
    MovesCounter() : scene(BoardRecord({"12"})) {
        platform::GameObject& ui = scene.rt.CurrentScene().CreateObject("GameplayUI");
        label = &ui.AddComponent<platform::Text>();
        ui.AddComponent<GameplayUI>().MoveLeftText = label;
    }
    void Moves(int inOneFrame) {
        for (int i = 0; i < inOneFrame; ++i) scene.Entities().CreateEntity(MatchHappenedEvent{});
        scene.rt.Step();
    }
    UpdateRemainingMovesUiSystem& Counter() { return scene.Moves(); }

    GravityScene scene;
    platform::Text* label = nullptr;
};

// A knife finishing while a chain lands reports two moves in one frame: that is one move.
TEST_F(MovesCounter, SpendsOneMovePerFrameWithAnyMoveReported) {
    Counter().Initialize(5);
    EXPECT_EQ(label->Value, "5");
    Moves(2);
    EXPECT_EQ(Counter().NumRemainingMoves(), 4);
    EXPECT_EQ(scene.Entities().Count<MatchHappenedEvent>(), 0u);
    Moves(1);
    Moves(1);
    EXPECT_EQ(Counter().NumRemainingMoves(), 2);
    EXPECT_EQ(label->Value, "2");
    scene.rt.Step();
    EXPECT_EQ(Counter().NumRemainingMoves(), 2);
}

TEST_F(MovesCounter, TheLabelNeverShowsLessThanZero) {
    Counter().Initialize(1);
    Moves(1);
    Moves(1);
    EXPECT_EQ(Counter().NumRemainingMoves(), -1);
    EXPECT_EQ(label->Value, "0");
    Counter().Initialize(5);  // continuing with extra moves
    EXPECT_EQ(label->Value, "5");
}

TEST(UpdateRemainingMovesUiSystem, CountsWithoutALabel) {
    GravityScene scene(BoardRecord({"12"}));
    scene.Moves().Initialize(3);
    scene.Entities().CreateEntity(MatchHappenedEvent{});
    scene.rt.Step();
    EXPECT_EQ(scene.Moves().NumRemainingMoves(), 2);
}

}  // namespace
}  // namespace chainfall
