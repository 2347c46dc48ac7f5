#include "widgets/goals_widget.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "board/game_state.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/game_object.h"
#include "platform/ui/graphics.h"
#include "progress/join_game_helper.h"
#include "widgets/goal_test_support.h"

namespace chainfall {
namespace {

using namespace chainfall::testing;

class GoalsWidgetTest : public ::testing::Test {
protected:
    GoalsWidgetTest() : goals(GoalsWidget::Build(runtime.CurrentScene().CreateObject("Goals"), nullptr)) {
        GameState::Reset();
        JoinGameHelper::showBuyJelly = 0;
    }
    ~GoalsWidgetTest() override { GameState::Reset(); }

    GoalWidget& Only() { return *goals.Widgets().at(0); }

    platform::Runtime runtime{std::make_unique<platform::HeadlessBackend>(), {}};
    GoalsWidget& goals;
    PlayedSounds sounds;
};

// One of each event kind, twice over with a second type, offered to a row of goals.
void OfferMixedEvents(GoalsWidget& goals) {
    for (ColorTileType c : {ColorTileType::Color2, ColorTileType::Color3}) goals.OnTileDestroyed({c, {}, {}});
    for (SlotType s : {SlotType::Ice, SlotType::Jelly}) goals.OnSlotDestroyed({s, {}});
    for (BlockerType b : {BlockerType::Stone, BlockerType::Wood}) goals.OnBlockerDestroyed({b, {}});
    for (CollectibleType c : {CollectibleType::Cake, CollectibleType::Donut})
        goals.OnCollectibleCollected({c, {}});
}

TEST_F(GoalsWidgetTest, EachGoalCountsOnlyItsKindAndType) {
    struct Case {
        LevelGoalData goal;
        int remaining;
    };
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
    goals.Initialize(row, std::vector{ColorTileType::Color5, ColorTileType::Color3});

    OfferMixedEvents(goals);

    ASSERT_EQ(goals.Widgets().size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(goals.Widgets()[i]->Goal()->Amount(), cases[i].remaining)
            << "goal " << i << ": " << ToString(cases[i].goal.Type);
        if (cases[i].goal.Type != GoalType::CollectScores) {
            EXPECT_EQ(goals.Widgets()[i]->label->Value, std::to_string(cases[i].remaining)) << "goal " << i;
        }
    }
    EXPECT_FALSE(goals.HasPlayerWon());
}

TEST_F(GoalsWidgetTest, OverCollectingStopsAtZeroAndCompletesOnce) {
    goals.Initialize({TilesGoal(ColorTileType::Color1, 10)}, std::vector<ColorTileType>{});
    for (int i = 0; i < 12; ++i) goals.OnTileDestroyed({ColorTileType::Color1, {}, {}});

    EXPECT_EQ(Only().Goal()->Amount(), 0);
    EXPECT_TRUE(goals.HasPlayerWon());
    EXPECT_EQ(sounds.Count("GoalColect"), 12);
    EXPECT_EQ(sounds.Count("GoalComplete"), 1);
    EXPECT_EQ(Only().label->Value, "0");
    EXPECT_TRUE(Only().tickImage->Object().ActiveSelf());
    EXPECT_FALSE(Only().amountGroup->ActiveSelf());
}

TEST_F(GoalsWidgetTest, RandomColourGoalCountsTheDrawnColourWrappingLikeTheTiles) {
    const std::vector<ColorTileType> drawn{ColorTileType::Color4, ColorTileType::Color6,
                                           ColorTileType::Color2};
    goals.Initialize({RandomTilesGoal(RandomColorTileType::RandomColor5, 2)}, drawn);  // position 4 -> 1

    ASSERT_TRUE(Only().ResolvedColor().has_value());
    EXPECT_EQ(*Only().ResolvedColor(), ColorTileType::Color6);
    goals.OnTileDestroyed({ColorTileType::Color5, {}, {}});
    EXPECT_EQ(Only().Goal()->Amount(), 2);
    goals.OnTileDestroyed({ColorTileType::Color6, {}, {}});
    EXPECT_EQ(Only().Goal()->Amount(), 1);
}

TEST_F(GoalsWidgetTest, RandomColourGoalWithoutADrawCountsNothing) {
    goals.Initialize({RandomTilesGoal(RandomColorTileType::RandomColor1, 2)}, std::vector<ColorTileType>{});
    for (int c = 0; c < kNumColors; ++c) goals.OnTileDestroyed({ColorTileType(c), {}, {}});
    EXPECT_EQ(Only().Goal()->Amount(), 2);
}

TEST_F(GoalsWidgetTest, ScoreGoalCompletesAgainOnEveryLaterScore) {
    goals.Initialize({ScoreGoal(500)}, std::vector<ColorTileType>{});
    EXPECT_EQ(Only().GetGoalScore(), 500);
    EXPECT_EQ(Only().txtScore->Value, "500");
    EXPECT_FALSE(Only().tranSlot->ActiveSelf());

    goals.OnScoreUpdated(490);
    EXPECT_FALSE(goals.HasPlayerWon());
    goals.OnScoreUpdated(500);
    EXPECT_TRUE(goals.HasPlayerWon());
    EXPECT_TRUE(Only().tranTickScore->ActiveSelf());
    goals.OnScoreUpdated(510);
    EXPECT_EQ(sounds.Count("GoalComplete"), 2);
}

TEST_F(GoalsWidgetTest, WonOnlyWhenEveryGoalIsMet) {
    goals.Initialize({}, std::vector<ColorTileType>{});
    EXPECT_TRUE(goals.HasPlayerWon());

    goals.Initialize({TilesGoal(ColorTileType::Color1, 1), BlockersGoal(BlockerType::Wood, 1)},
                     std::vector<ColorTileType>{});
    ASSERT_EQ(goals.Widgets().size(), 2u);  // a second initialisation replaces the row
    goals.OnTileDestroyed({ColorTileType::Color1, {}, {}});
    EXPECT_FALSE(goals.HasPlayerWon());
    goals.OnBlockerDestroyed({BlockerType::Wood, {}});
    EXPECT_TRUE(goals.HasPlayerWon());
}

TEST_F(GoalsWidgetTest, GoalOfZeroStartsCompleted) {
    goals.Initialize({TilesGoal(ColorTileType::Color1, 0)}, std::vector<ColorTileType>{});
    EXPECT_TRUE(goals.HasPlayerWon());
}

class JellyRescueTest : public GoalsWidgetTest {
protected:
    void Start(LevelGoalData goal) {
        JellyGoalRescue rescue;
        rescue.CheckJelly = [this] {
            ++checks;
            GameState::HasJelly = jellyOnBoard;
        };
        rescue.OpenBuyJellyPopup = [this] { ++buyPopups; };
        rescue.OpenLosePopup = [this] { ++losePopups; };
        goals.Initialize({goal}, std::vector<ColorTileType>{}, rescue);
    }

    bool jellyOnBoard = false;
    int checks = 0, buyPopups = 0, losePopups = 0;
};

TEST_F(JellyRescueTest, OffersOneJellyThenLosesThenStaysQuiet) {
    Start(SlotsGoal(SlotType::Jelly, 3));

    goals.OnJellyDestroyed();
    EXPECT_EQ(buyPopups, 1);
    EXPECT_EQ(JoinGameHelper::showBuyJelly, 1);
    goals.OnJellyDestroyed();  // the offer is open: nothing more
    EXPECT_EQ(buyPopups, 1);

    JoinGameHelper::showBuyJelly = -1;  // the player bought a jelly
    goals.OnJellyDestroyed();
    EXPECT_EQ(losePopups, 1);
    EXPECT_EQ(JoinGameHelper::showBuyJelly, 2);
    goals.OnJellyDestroyed();
    EXPECT_EQ(buyPopups + losePopups, 2);
}

TEST_F(JellyRescueTest, NoCheckWhileTheBoardIsBusyOrTheGoalCanStillBeMet) {
    Start(SlotsGoal(SlotType::Jelly, 3));
    for (bool* flag : {&GameState::IsBoosting, &GameState::IsKnifeCutting, &GameState::IsPlayerWon,
                       &GameState::IsPlayingEndGameSequence}) {
        *flag = true;
        goals.OnJellyDestroyed();
        *flag = false;
    }
    EXPECT_EQ(checks, 0);

    jellyOnBoard = true;
    goals.OnJellyDestroyed();
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(buyPopups, 0);

    jellyOnBoard = false;
    for (int i = 0; i < 3; ++i) goals.OnSlotDestroyed({SlotType::Jelly, {}});
    goals.OnJellyDestroyed();  // met with the last jelly: nothing to rescue
    EXPECT_EQ(buyPopups, 0);
}

TEST_F(JellyRescueTest, OnlyTheSingleJellyGoalAsks) {
    Start(SlotsGoal(SlotType::Jelly2, 3));
    goals.OnJellyDestroyed();
    Start(SlotsGoal(SlotType::Ice, 3));
    goals.OnJellyDestroyed();
    EXPECT_EQ(checks, 0);
}

}  // namespace
}  // namespace chainfall
