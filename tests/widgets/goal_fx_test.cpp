/*
 * Follows collected tiles from the goal ledger to the icons that fly to the goal widget, and
 * checks the curve class by itself. The ledger counts a tile, and each resulting count is handed
 * to the widget row, which lowers the number at once and sends off an icon. Icons come from an
 * idle pool and return to it on arrival, so the number in flight is the number made less the
 * number idle. Flights advance only when a test runs the runtime for some seconds.
 */
#include "widgets/goal_fx.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "board/level_goals.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/camera.h"
#include "platform/scene/game_object.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"
#include "widgets/goal_test_support.h"
#include "widgets/goals_widget.h"
#include "widgets/ui_builder.h"

namespace chainfall {
namespace {

using namespace chainfall::testing;

// A goals row on the in-level canvas and a board camera looking at the world origin: 96 screen
// pixels per world unit on the 1080 x 1920 reference screen, which is also the canvas.
class GoalFxTest : public ::testing::Test {
protected:
    GoalFxTest() {
        platform::GameObject& eye = runtime.CurrentScene().CreateObject("BoardCamera");
        eye.GetTransform().LocalPosition = {0, 0, -10};
        // The orthographic size is half the visible height: 20 world units over 1920 pixels give
        // the 96 pixels per unit used below.
        eye.AddComponent<platform::Camera>().OrthographicSize = 10;
        platform::RectTransform& screen =
            UiBuilder::MakeCanvas(runtime.CurrentScene().CreateObject("Canvas"), 0);
        platform::GameObject& row = screen.Object().CreateChild("Goals");
        UiBuilder::AddRect(row, {600, 200}, {150, 700});
        goals = &GoalsWidget::Build(row, nullptr);
    }

    GoalWidget& Only() { return *goals->Widgets().at(0); }
    int Flying(const GoalWidget& widget) const {
        return int(widget.GoalFxCount() - widget.IdleGoalFxes().size());
    }
    void Initialize(const std::vector<LevelGoalData>& row) {
        model.Initialize(row, {});
        goals->Initialize(model);
    }
    // The ledger counts each tile; the widget row is told each count, as the screen does.
    void Collect(int times, platform::Vec3 at = {3, -4, 0}) {
        for (int i = 0; i < times; ++i) {
            std::vector<GoalCount> counts;
            // A new list for each tile, so that a count is never shown to the widgets twice.
            model.CountTile({ColorTileType::Color1, at, VinesCageType::None}, counts);
            for (const GoalCount& count : counts) goals->OnGoalCounted(count);
        }
    }

    platform::Runtime runtime{std::make_unique<platform::HeadlessBackend>(), {}};
    LevelGoals model;
    // A plain pointer, since the widget is a component in the scene of `runtime` and goes with it.
    GoalsWidget* goals = nullptr;
    PlayedSounds sounds;
};

// Half a canvas pixel of tolerance absorbs float rounding in the conversion from world to canvas.
void ExpectNear(platform::Vec2 actual, platform::Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 0.5f);
    EXPECT_NEAR(actual.y, expected.y, 0.5f);
}

// The amount drops with the event; the icon then takes 0.625 to 0.833 s to reach the goal icon.
TEST_F(GoalFxTest, AnIconFliesFromTheBoardPositionIntoTheGoalIcon) {
    Initialize({TilesGoal(ColorTileType::Color1, 3)});
    ASSERT_EQ(Only().IdleGoalFxes().size(), size_t(GoalWidget::InitialGoalFxes));
    // The pool hands out its last idle icon, so this pointer, taken before the event, is the icon
    // that will fly.
    GoalFx* icon = Only().IdleGoalFxes().back();

    Collect(1);
    EXPECT_EQ(Only().label->Value, "2");
    ASSERT_TRUE(icon->Object().ActiveSelf());
    // The world origin is the canvas centre (540, 960), so the tile at (3, -4) starts its icon at
    // (828, 576).
    ExpectNear(icon->CanvasPosition(), {540 + 3 * 96, 960 - 4 * 96});
    EXPECT_TRUE(Only().IsIconFlying());

    // 0.6 s is just short of the quickest flight, 0.625 s; the next 0.3 s make 0.9 s, past the
    // slowest, 0.833 s.
    runtime.RunSeconds(0.6f);
    EXPECT_TRUE(icon->Object().ActiveSelf());
    runtime.RunSeconds(0.3f);
    EXPECT_FALSE(icon->Object().ActiveSelf());
    EXPECT_FALSE(Only().IsIconFlying());
    EXPECT_EQ(Only().IdleGoalFxes().size(), size_t(GoalWidget::InitialGoalFxes));
    ExpectNear(icon->CanvasPosition(),
               Only().image->Object().GetComponent<platform::RectTransform>()->CanvasCentre());
    // The amount already dropped with the event, so the arrival must not lower it again.
    EXPECT_EQ(Only().label->Value, "2");
}

// The goal of 20 is not met by nine tiles, so each of them sends an icon. The extra icon joins the
// pool after landing, which leaves nine idle instead of the initial eight.
TEST_F(GoalFxTest, ANinthEventWhileEightFlyMakesANinthIconThatStays) {
    Initialize({TilesGoal(ColorTileType::Color1, 20)});
    Collect(9);
    EXPECT_EQ(Only().GoalFxCount(), 9u);
    EXPECT_EQ(Flying(Only()), 9);
    runtime.RunSeconds(1);
    EXPECT_EQ(Only().IdleGoalFxes().size(), 9u);
    EXPECT_EQ(Only().GoalFxCount(), 9u);
}

TEST_F(GoalFxTest, TheEventThatCompletesTheGoalFliesAndLaterOnesDoNot) {
    Initialize({TilesGoal(ColorTileType::Color1, 2), ScoreGoal(100)});
    Collect(1);
    EXPECT_FALSE(Only().DoneLastGoalFx());
    Collect(1);
    EXPECT_TRUE(Only().DoneLastGoalFx());
    Collect(1);
    EXPECT_EQ(Flying(Only()), 2);
    EXPECT_EQ(model.Entries().at(0).Goal.Amount(), 0);
    EXPECT_EQ(Only().ShownAmount(), 0);
    // The third tile comes after the goal is met: it still plays the collect sound but sends no
    // icon, hence three sounds and two flights.
    EXPECT_EQ(sounds.Count("GoalColect"), 3);

    const GoalWidget& score = *goals->Widgets().at(1);
    EXPECT_EQ(score.GoalFxCount(), 0u) << "a score goal has nothing to fly";
}

TEST(FlightCurve, PassesThroughItsKeysSmoothlyAndHoldsItsEnds) {
    const FlightCurve curve({{0, 10}, {0.2f, 4}, {0.5f, 30}});
    struct Case {
        float time, value;
    };
    // Times before the first key and after the last one take the value of the nearest end: -1
    // gives 10 and 0.9 gives 30.
    for (Case c : {Case{-1, 10}, Case{0, 10}, Case{0.2f, 4}, Case{0.5f, 30}, Case{0.9f, 30}})
        EXPECT_FLOAT_EQ(curve.Evaluate(c.time), c.value) << c.time;

    // Two flat keys ease in and out: halfway is the middle value and the ends do not overshoot.
    const FlightCurve straight({{0, 0}, {0.4f, 100}});
    EXPECT_FLOAT_EQ(straight.Evaluate(0.2f), 50);
    for (float t = 0; t <= 0.4f; t += 0.01f) {
        EXPECT_GE(straight.Evaluate(t), 0);
        EXPECT_LE(straight.Evaluate(t), 100);
    }
    // A straight line would be at exactly 5 here, as 0.02 / 0.4 * 100 = 5, so a smaller value
    // proves the slow start.
    EXPECT_LT(straight.Evaluate(0.02f), 5) << "it leaves its start slowly";
}

}  // namespace
}  // namespace chainfall
