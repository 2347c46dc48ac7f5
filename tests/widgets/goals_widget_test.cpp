/*
 * Checks the goal ledger and the row of goal widgets together, since both must agree on what is
 * left. A test sets up both from one list of goals, then sends events through helpers that let the
 * ledger count first and pass each resulting count to the row. Remaining amounts and the won state
 * are read from the ledger, while texts, ticks and shown amounts are read from the widgets.
 * Recorded sounds tell how often a goal was counted or completed.
 */
#include "widgets/goals_widget.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "board/level_goals.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/game_object.h"
#include "platform/ui/graphics.h"
#include "widgets/goal_test_support.h"

namespace chainfall {
namespace {

using namespace chainfall::testing;

class GoalsWidgetTest : public ::testing::Test {
protected:
    GoalsWidgetTest() : goals(GoalsWidget::Build(runtime.CurrentScene().CreateObject("Goals"), nullptr)) {}

    // The ledger of the level's goals, and the widget row set up from it.
    void Initialize(const std::vector<LevelGoalData>& row, const std::vector<ColorTileType>& drawn) {
        // The ledger has to be set up first, because the row is built from it.
        model.Initialize(row, drawn);
        goals.Initialize(model);
    }
    // Each event is counted by the ledger; the widget row is told each count, as the screen does.
    void Show(const std::vector<GoalCount>& counts) {
        for (const GoalCount& count : counts) goals.OnGoalCounted(count);
    }
    void Tile(ColorTileType c) {
        std::vector<GoalCount> out;
        // Position and cage are left at their defaults; these tests vary only the type.
        model.CountTile({c, {}, {}}, out);
        Show(out);
    }
    void Slot(SlotType type) {
        std::vector<GoalCount> out;
        model.CountSlot({type, {}}, out);
        Show(out);
    }
    void Blocker(BlockerType type) {
        std::vector<GoalCount> out;
        model.CountBlocker({type, {}}, out);
        Show(out);
    }
    void Collectible(CollectibleType type) {
        std::vector<GoalCount> out;
        model.CountCollectible({type, {}}, out);
        Show(out);
    }
    void Score(int score) {
        std::vector<GoalCount> out;
        model.CountScore(score, out);
        Show(out);
    }
    // One of each event kind, twice over with a second type.
    void OfferMixedEvents() {
        for (ColorTileType c : {ColorTileType::Color2, ColorTileType::Color3}) Tile(c);
        for (SlotType s : {SlotType::Ice, SlotType::Jelly}) Slot(s);
        for (BlockerType b : {BlockerType::Stone, BlockerType::Wood}) Blocker(b);
        for (CollectibleType c : {CollectibleType::Cake, CollectibleType::Donut}) Collectible(c);
    }
    // What the ledger says is left, to be compared with the ShownAmount of the widget.
    int Remaining(size_t goal) const { return model.Entries().at(goal).Goal.Amount(); }

    GoalWidget& Only() { return *goals.Widgets().at(0); }

    // Members are initialised in the order they are declared, so the runtime must stay above
    // `goals`, which is built in its scene.
    platform::Runtime runtime{std::make_unique<platform::HeadlessBackend>(), {}};
    LevelGoals model;
    GoalsWidget& goals;
    PlayedSounds sounds;
};

TEST_F(GoalsWidgetTest, EachGoalCountsOnlyItsKindAndType) {
    struct Case {
        LevelGoalData goal;
        int remaining;
    };
    // All the goals stand in one row and receive the same eight events. Each type is offered once,
    // so a matching goal goes from 5 to 4 and the others stay at 5. Ice2 and Stone2 are types of
    // their own and are not counted by Ice or Stone.
    const std::vector<Case> cases = {
        {TilesGoal(ColorTileType::Color2, 5), 4},
        {TilesGoal(ColorTileType::Color1, 5), 5},
        {RandomTilesGoal(RandomColorTileType::RandomColor2, 5), 4},  // drawn Color3
        {RandomTilesGoal(RandomColorTileType::RandomColor1, 5), 5},  // drawn Color5
        {SlotsGoal(SlotType::Ice, 5), 4},
        {SlotsGoal(SlotType::Ice2, 5), 5},
        {SlotsGoal(SlotType::Jelly, 5), 4},
        {BlockersGoal(BlockerType::Stone, 5), 4},
        {BlockersGoal(BlockerType::Stone2, 5), 5},
        {CollectiblesGoal(CollectibleType::Donut, 5), 4},
        {CollectiblesGoal(CollectibleType::Cupcake, 5), 5},
        {ScoreGoal(5), 5},
    };
    std::vector<LevelGoalData> row;
    for (const Case& c : cases) row.push_back(c.goal);
    // RandomColor1 takes the first drawn colour, Color5, which is never offered, and RandomColor2
    // takes the second, Color3, which is offered once.
    Initialize(row, std::vector{ColorTileType::Color5, ColorTileType::Color3});

    OfferMixedEvents();

    // The loop indexes the widgets by case number, so a row of another length must stop the test
    // here.
    ASSERT_EQ(goals.Widgets().size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(Remaining(i), cases[i].remaining) << "goal " << i << ": " << ToString(cases[i].goal.Type);
        EXPECT_EQ(goals.Widgets()[i]->ShownAmount(), cases[i].remaining) << "goal " << i;
        // A score goal shows its number in txtScore, so its label is left out.
        if (cases[i].goal.Type != GoalType::CollectScores) {
            EXPECT_EQ(goals.Widgets()[i]->label->Value, std::to_string(cases[i].remaining)) << "goal " << i;
        }
    }
    EXPECT_FALSE(model.HasPlayerWon());
}

// Twelve tiles against a goal of ten: the last two still play the collect sound, but the amount
// stays at 0 and the completion sound is not repeated. The tick then takes the place of the amount
// group, although the label inside still reads "0".
TEST_F(GoalsWidgetTest, OverCollectingStopsAtZeroAndCompletesOnce) {
    Initialize({TilesGoal(ColorTileType::Color1, 10)}, std::vector<ColorTileType>{});
    for (int i = 0; i < 12; ++i) Tile(ColorTileType::Color1);

    EXPECT_EQ(Remaining(0), 0);
    EXPECT_EQ(Only().ShownAmount(), 0);
    EXPECT_TRUE(model.HasPlayerWon());
    EXPECT_EQ(sounds.Count("GoalColect"), 12);
    EXPECT_EQ(sounds.Count("GoalComplete"), 1);
    EXPECT_EQ(Only().label->Value, "0");
    EXPECT_TRUE(Only().IsTickShown());
    EXPECT_TRUE(Only().tickImage->Object().ActiveSelf());
    EXPECT_FALSE(Only().amountGroup->ActiveSelf());
}

TEST_F(GoalsWidgetTest, RandomColourGoalCountsTheDrawnColourWrappingLikeTheTiles) {
    const std::vector<ColorTileType> drawn{ColorTileType::Color4, ColorTileType::Color6,
                                           ColorTileType::Color2};
    // Only three colours are drawn, so position 4 wraps round: 4 % 3 = 1, the second colour,
    // Color6.
    Initialize({RandomTilesGoal(RandomColorTileType::RandomColor5, 2)}, drawn);  // position 4 -> 1

    ASSERT_TRUE(model.Entries().at(0).Color.has_value());
    EXPECT_EQ(*model.Entries().at(0).Color, ColorTileType::Color6);
    ASSERT_TRUE(Only().Goal().has_value());
    EXPECT_EQ(Only().Goal()->Color, model.Entries().at(0).Color) << "the widget shows the drawn colour";
    // Color5 shares its number with RandomColor5 but is not the drawn colour, so it must not
    // count.
    Tile(ColorTileType::Color5);
    EXPECT_EQ(Remaining(0), 2);
    Tile(ColorTileType::Color6);
    EXPECT_EQ(Remaining(0), 1);
    EXPECT_EQ(Only().ShownAmount(), 1);
}

// With an empty draw there is no colour to wrap round to. The goal stays in the row without a
// colour, and no tile lowers it.
TEST_F(GoalsWidgetTest, RandomColourGoalWithoutADrawCountsNothing) {
    Initialize({RandomTilesGoal(RandomColorTileType::RandomColor1, 2)}, std::vector<ColorTileType>{});
    // Colours are numbered from 0, so the cast walks through all of them.
    for (int c = 0; c < kNumColors; ++c) Tile(ColorTileType(c));
    EXPECT_EQ(Remaining(0), 2);
    EXPECT_EQ(Only().ShownAmount(), 2);
}

TEST_F(GoalsWidgetTest, ScoreGoalCompletesAgainOnEveryLaterScore) {
    Initialize({ScoreGoal(500)}, std::vector<ColorTileType>{});
    EXPECT_EQ(Only().GetGoalScore(), 500);
    EXPECT_EQ(Only().txtScore->Value, "500");
    // A score goal uses the score half of the widget, so the tile half is hidden.
    EXPECT_FALSE(Only().tranSlot->ActiveSelf());

    Score(490);
    EXPECT_FALSE(model.HasPlayerWon());
    // Reaching the target exactly is enough.
    Score(500);
    EXPECT_TRUE(model.HasPlayerWon());
    EXPECT_TRUE(Only().tranTickScore->ActiveSelf());
    // Unlike a tile goal, a met score goal completes again with each later score: 500 and 510 give
    // two sounds, while 490 gave none.
    Score(510);
    EXPECT_EQ(sounds.Count("GoalComplete"), 2);
}

TEST_F(GoalsWidgetTest, WonOnlyWhenEveryGoalIsMet) {
    // With no goals there is nothing left to meet, so the level counts as won at once.
    Initialize({}, std::vector<ColorTileType>{});
    EXPECT_TRUE(model.HasPlayerWon());

    Initialize({TilesGoal(ColorTileType::Color1, 1), BlockersGoal(BlockerType::Wood, 1)},
               std::vector<ColorTileType>{});
    ASSERT_EQ(goals.Widgets().size(), 2u);  // a second initialisation replaces the row
    // One goal of two is met, which must not be enough; the wood blocker then meets the other.
    Tile(ColorTileType::Color1);
    EXPECT_FALSE(model.HasPlayerWon());
    Blocker(BlockerType::Wood);
    EXPECT_TRUE(model.HasPlayerWon());
}

// Nothing is left to collect, so the goal is met without a single event.
TEST_F(GoalsWidgetTest, GoalOfZeroStartsCompleted) {
    Initialize({TilesGoal(ColorTileType::Color1, 0)}, std::vector<ColorTileType>{});
    EXPECT_TRUE(model.HasPlayerWon());
}

}  // namespace
}  // namespace chainfall
