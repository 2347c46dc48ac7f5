#include "screens/game_screen.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "board/board_data.h"
#include "platform/prefs/preferences.h"
#include "platform/render/sprite.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/graphics.h"
#include "popups/confirmation_popup.h"
#include "progress/join_game_helper.h"
#include "screens/game_setup.h"
#include "screens/gameplay_ui.h"
#include "screens/screens_test_support.h"
#include "systems/block_convert_system.h"
#include "systems/level_creation_system.h"
#include "systems/player_input_system.h"
#include "systems/update_remaining_moves_ui_system.h"

namespace chainfall::screens_test {
namespace {

nlohmann::json SmallLevel() {
    nlohmann::json tiles = nlohmann::json::array();
    for (int i = 0; i < 9; ++i) tiles.push_back({{"TileType", "Random"}});
    return {{"Width", 3},
            {"Height", 3},
            {"Moves", 10},
            {"Star1Score", 100},
            {"Star2Score", 200},
            {"Star3Score", 300},
            {"Tiles", tiles},
            {"Goals", {{{"Type", "CollectScores"}, {"Amount", 5000}}}},
            {"AvailableColors", {"Color1", "Color2", "Color3"}}};
}

class GameScreenTest : public RuntimeTest {
protected:
    GameScreenTest() {
        SetUpGame(runtime);
        for (int level : {1, 4, 100, 101, 301})
            runtime.Assets().Provide("Levels/" + std::to_string(level), SmallLevel());
    }

    GameScreen& Start(int level) {
        JoinGameHelper::StartLevel(level);
        runtime.LoadScene("Game");
        runtime.Step();
        GameScreen* screen = GameScreen::Current();
        EXPECT_NE(screen, nullptr);
        return *screen;
    }
    PlayerInputSystem& Input() { return *runtime.GetWorld().GetSystem<PlayerInputSystem>(); }
    LevelCreationSystem& Board() { return *runtime.GetWorld().GetSystem<LevelCreationSystem>(); }
    platform::Preferences& Prefs() { return runtime.Prefs(); }
};

TEST_F(GameScreenTest, TheStartBuildsTheBoardInItsFirstFrameBehindTheGoalsPopup) {
    TraceRecorder trace;
    GameScreen& screen = Start(1);
    EXPECT_EQ(screen.LevelNumber(), 1);
    EXPECT_EQ(Prefs().GetInt(PrefKeys::LastSelectedLevel), 1);
    EXPECT_EQ(GameplayUI::Instance->txtLevel->Value, "Level 1");
    EXPECT_EQ(Board().Width, 3) << "the create-level event is handled in the start frame";
    EXPECT_EQ(runtime.GetWorld().Entities().Count<CreateLevelEvent>(), 0u);
    EXPECT_EQ(trace.popups, (std::vector<std::string>{"Popups/LevelGoalsPopup"}));
    EXPECT_TRUE(GameState::IsPopup);
    EXPECT_TRUE(Input().IsInputLocked());

    Run(3);  // the goals popup closes by itself
    EXPECT_FALSE(GameState::IsPopup);
    EXPECT_FALSE(Input().IsInputLocked());
}

TEST_F(GameScreenTest, AGoalsPopupThatCannotBeShownLeavesTheBoardOpen) {
    runtime.Prefabs().Register("Popups/LevelGoalsPopup", [](platform::GameObject&) {});  // no popup on it
    Start(1);
    EXPECT_FALSE(GameState::IsPopup);
    EXPECT_FALSE(Input().IsInputLocked());
}

TEST_F(GameScreenTest, TheFiveMoveBonusCountsForOneAttemptOnly) {
    JoinGameHelper::level = 1;
    JoinGameHelper::Add5Moves();
    EXPECT_EQ(Start(1).ExtraMoves(), JoinGameHelper::BonusMoves);
    EXPECT_EQ(runtime.GetWorld().GetSystem<UpdateRemainingMovesUiSystem>()->NumRemainingMoves(), 15);
    EXPECT_EQ(Start(1).ExtraMoves(), 0);
    EXPECT_EQ(runtime.GetWorld().GetSystem<UpdateRemainingMovesUiSystem>()->NumRemainingMoves(), 10);
}

TEST(GameScreenRules, TheTutorialIsForLevelsOneToThree) {
    const std::pair<int, bool> cases[] = {{0, false}, {1, true},  {2, true},
                                          {3, true},  {4, false}, {101, false}};
    for (auto [level, tutorial] : cases) EXPECT_EQ(GameScreen::IsTutorialLevel(level), tutorial) << level;
}

TEST(GameScreenRules, EachBlockOfAHundredLevelsHasItsBackground) {
    const std::pair<int, int> cases[] = {{1, 0}, {100, 0}, {101, 1}, {200, 1}, {201, 2}, {600, 5}};
    for (auto [level, index] : cases) EXPECT_EQ(GameScreen::BackgroundIndex(level), index) << level;
}

TEST_F(GameScreenTest, TheBackgroundFollowsTheLevelAndStaysWhenThereIsNoPicture) {
    GameScreen& screen = Start(1);
    platform::Sprite bg0{"bg0"}, bg1{"bg1"}, top0{"top0"}, top1{"top1"};
    screen.sprBgs = {&bg0, &bg1};
    screen.sprTopBgs = {&top0, &top1};
    const std::pair<int, const platform::Sprite*> cases[] = {{101, &bg1}, {301, &bg1}, {100, &bg0}};
    for (auto [level, expected] : cases) {
        ASSERT_TRUE(screen.InitializeLevel(level));
        screen.LoadLevelBg();
        EXPECT_EQ(screen.imgBg->sprite, expected) << level;
        EXPECT_EQ(screen.imgTopBg->sprite, expected == &bg1 ? &top1 : &top0) << level;
    }
}

TEST_F(GameScreenTest, ARestartWithALifeLeftReloadsTheLevel) {
    TraceRecorder trace;
    Prefs().SetInt(PrefKeys::NumLives, 1);
    Start(1).RestartGame();
    Run(2);
    EXPECT_EQ(trace.PopupCount("Popups/LevelGoalsPopup"), 2) << "a fresh start of the level";
    EXPECT_EQ(runtime.CurrentScene().Name(), "Game");
    EXPECT_EQ(Prefs().GetInt(PrefKeys::NumLives), 0) << "the restart took the life";
}

TEST_F(GameScreenTest, AFirstRunStartsWithFullLivesAndQuittingTakesOne) {
    ASSERT_FALSE(Prefs().HasKey(PrefKeys::NumLives));
    GameScreen& screen = Start(1);
    const int full = screen.GameConfig.MaxLives;
    ASSERT_GT(full, 0);
    EXPECT_EQ(Prefs().GetInt(PrefKeys::NumLives), full);
    screen.PenalizePlayer();
    EXPECT_EQ(Prefs().GetInt(PrefKeys::NumLives), full - 1);
    Prefs().SetInt(PrefKeys::NumLives, 0);
    screen.PenalizePlayer();
    EXPECT_EQ(Prefs().GetInt(PrefKeys::NumLives), 0) << "never below zero";
}

TEST_F(GameScreenTest, ARestartWithoutLivesOffersLivesOverTheLockedBoard) {
    runtime.Prefabs().Register("Popups/BuyLivesPopup", BuildPlainPopup);
    TraceRecorder trace;
    Prefs().SetInt(PrefKeys::NumLives, 0);
    GameScreen& screen = Start(1);
    Run(3);
    screen.RestartGame();
    EXPECT_EQ(trace.PopupCount("Popups/BuyLivesPopup"), 1);
    EXPECT_TRUE(GameState::IsPopup);
    EXPECT_TRUE(Input().IsInputLocked());
    Run(2);
    EXPECT_EQ(trace.PopupCount("Popups/LevelGoalsPopup"), 1) << "nothing reloads";
}

TEST_F(GameScreenTest, LeavingTheLevelSwitchesTheBoardSystemsOff) {
    Start(1);
    auto* blockConvert = runtime.GetWorld().GetSystem<BlockConvertSystem>();
    const bool blockConvertBefore = blockConvert->Enabled;
    EXPECT_TRUE(Board().Enabled);
    runtime.LoadScene("Home");
    runtime.Step();
    EXPECT_FALSE(Board().Enabled);
    EXPECT_FALSE(Input().Enabled);
    EXPECT_EQ(blockConvert->Enabled, blockConvertBefore) << "never switched";
}

TEST_F(GameScreenTest, TheWinAndLossEntryPointsRunOnce) {
    GameScreen& screen = Start(1);
    Run(3);
    screen.OnPlayerWon();
    EXPECT_TRUE(GameState::IsPlayerWon);
    EXPECT_TRUE(GameState::IsPopup);
    EXPECT_TRUE(Input().IsInputLocked());
    screen.ClosePopupAndUnlockInput();
    screen.OnPlayerWon();
    EXPECT_FALSE(GameState::IsPopup) << "a second win does nothing";

    GameState::IsPlayerWon = false;
    GameState::IsPlayingEndGameSequence = true;
    screen.OnPlayerWon();
    EXPECT_FALSE(GameState::IsPlayerWon) << "nor does a win during the award sequence";

    screen.OnPlayerLost();
    EXPECT_TRUE(screen.PlayerLost());
    EXPECT_TRUE(Input().IsInputLocked());
    Input().UnlockInput();
    screen.OnPlayerLost();
    EXPECT_FALSE(Input().IsInputLocked()) << "a second loss does nothing";
}

TEST_F(GameScreenTest, TheRestartOfferForAStuckBoardOpensOnce) {
    TraceRecorder trace;
    GameScreen& screen = Start(1);
    Run(3);
    screen.OpenCantFindPossible();
    screen.OpenCantFindPossible();
    EXPECT_EQ(trace.PopupCount("Popups/ConfirmationPopup"), 1);
    auto* offer = GameManager::Instance()->GetDialog<ConfirmationPopup>();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->primaryText->Value, "No possible");
    EXPECT_EQ(offer->secondaryText->Value, "Can't find possible move? \nDo you want restart level?");
    EXPECT_TRUE(Input().IsInputLocked());
    offer->OnAcceptButtonPressed();
    Run(2);
    EXPECT_EQ(trace.PopupCount("Popups/LevelGoalsPopup"), 2) << "accepting restarts the level";
}

TEST_F(GameScreenTest, ResettingTheLevelFlagsKillsTheHintAndTutorialSequences) {
    bool hint = false, tutorial = false;
    GameState::SuggestSequence = runtime.Tweens().Delay(0.5f, [&hint] { hint = true; });
    GameState::TutorialSequence = runtime.Tweens().Delay(0.5f, [&tutorial] { tutorial = true; });
    GameState::Reset();
    Run(1);
    EXPECT_FALSE(hint);
    EXPECT_FALSE(tutorial);
}

}  // namespace
}  // namespace chainfall::screens_test
