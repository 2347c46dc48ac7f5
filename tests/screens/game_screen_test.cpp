/*
 * Drives the game screen on a headless runtime over a tiny board and checks how starting,
 * restarting and leaving a level act on the popup flags, the lives and the board systems. A test
 * starts a level through the scene load, lets time pass with Run, then reads the session's turn
 * state, the stored preferences and a recorder of opened popups. Preferences and prefab overrides
 * are set before the start, because the start frame already reads them. Two plain rule tests need
 * no runtime and call static functions of the screen.
 */
#include "screens/game_screen.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "board/board_data.h"
#include "board/level_session.h"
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
#include "systems/level_flow.h"
#include "systems/player_input_system.h"

namespace chainfall::screens_test {
namespace {

// The nine tiles fill the 3 by 3 board. The ten moves are the base that the bonus test counts
// from, and the score goal of 5000 lies far above the third star at 300.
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
    // Levels are provided from memory, so starting or initializing a level here needs its number
    // in this list. The background test uses 100, 101 and 301, while the other tests start level
    // 1.
    GameScreenTest() {
        SetUpGame(runtime);
        for (int level : {1, 4, 100, 101, 301})
            runtime.Assets().Provide("Levels/" + std::to_string(level), SmallLevel());
    }

    // One step is enough to load the scene and run its first frame, so callers see the board built
    // and the goals popup still open. Calling it again begins a new attempt; the reference
    // returned before then belongs to a screen that has been replaced.
    GameScreen& Start(int level) {
        JoinGameHelper::StartLevel(level);
        runtime.LoadScene("Game");
        runtime.Step();
        GameScreen* screen = GameScreen::Current();
        EXPECT_NE(screen, nullptr);
        return *screen;
    }
    PlayerInputSystem& Input() { return *runtime.GetWorld().GetSystem<PlayerInputSystem>(); }
    // The systems belong to the world and not to the scene, so they can still be looked up after
    // the level has been left.
    LevelCreationSystem& Creation() { return *runtime.GetWorld().GetSystem<LevelCreationSystem>(); }
    // Looked up on every call, since a reload replaces the session and leaving the level ends it.
    // The throw turns a missing session into a failed test instead of a null dereference.
    LevelSession& Session() {
        LevelSession* session = LevelSession::Of(runtime.GetWorld());
        if (!session) throw std::logic_error("no level session");
        return *session;
    }
    TurnState& Turn() { return Session().Turn; }
    platform::Preferences& Prefs() { return runtime.Prefs(); }
};

TEST_F(GameScreenTest, TheStartBuildsTheBoardInItsFirstFrameBehindTheGoalsPopup) {
    // The recorder has to exist before the start, because the goals popup opens within the start
    // frame.
    TraceRecorder trace;
    GameScreen& screen = Start(1);
    EXPECT_EQ(screen.LevelNumber(), 1);
    EXPECT_EQ(Prefs().GetInt(PrefKeys::LastSelectedLevel), 1);
    EXPECT_EQ(GameplayUI::Instance->txtLevel->Value, "Level 1");
    EXPECT_EQ(Session().Board.Width, 3) << "the create-level event is handled in the start frame";
    EXPECT_EQ(runtime.GetWorld().Entities().Count<CreateLevelEvent>(), 0u);
    EXPECT_EQ(trace.popups, (std::vector<std::string>{"Popups/LevelGoalsPopup"}));
    EXPECT_TRUE(Turn().DialogOpen);
    EXPECT_TRUE(Turn().InputLocked);

    Run(3);  // the goals popup closes by itself
    EXPECT_FALSE(Turn().DialogOpen);
    EXPECT_FALSE(Turn().InputLocked);
}

TEST_F(GameScreenTest, AGoalsPopupThatCannotBeShownLeavesTheBoardOpen) {
    // Takes the place of the normal prefab with an object that carries no popup. Nothing would
    // later close and release the board, so the start itself must leave it unlocked.
    runtime.Prefabs().Register("Popups/LevelGoalsPopup", [](platform::GameObject&) {});  // no popup on it
    Start(1);
    EXPECT_FALSE(Turn().DialogOpen);
    EXPECT_FALSE(Turn().InputLocked);
}

TEST_F(GameScreenTest, TheFiveMoveBonusCountsForOneAttemptOnly) {
    JoinGameHelper::level = 1;
    JoinGameHelper::Add5Moves();
    // The first start gets 10 + 5 = 15 moves and uses the bonus up, so the second start is back at
    // 10.
    EXPECT_EQ(Start(1).ExtraMoves(), JoinGameHelper::BonusMoves);
    EXPECT_EQ(Session().MovesLeft, 15);
    EXPECT_EQ(Start(1).ExtraMoves(), 0);
    EXPECT_EQ(Session().MovesLeft, 10);
}

TEST(GameScreenRules, TheTutorialIsForLevelsOneToThree) {
    const std::pair<int, bool> cases[] = {{0, false}, {1, true},  {2, true},
                                          {3, true},  {4, false}, {101, false}};
    for (auto [level, tutorial] : cases) EXPECT_EQ(GameScreen::IsTutorialLevel(level), tutorial) << level;
}

TEST(GameScreenRules, EachBlockOfAHundredLevelsHasItsBackground) {
    // The values follow (level - 1) / 100 in whole numbers: 100 gives 0, 101 gives 1 and 600 gives
    // 5, so a round hundred still belongs to the block before it.
    const std::pair<int, int> cases[] = {{1, 0}, {100, 0}, {101, 1}, {200, 1}, {201, 2}, {600, 5}};
    for (auto [level, index] : cases) EXPECT_EQ(GameScreen::BackgroundIndex(level), index) << level;
}

TEST_F(GameScreenTest, TheBackgroundFollowsTheLevelAndStaysWhenThereIsNoPicture) {
    GameScreen& screen = Start(1);
    platform::Sprite bg0{"bg0"}, bg1{"bg1"}, top0{"top0"}, top1{"top1"};
    screen.sprBgs = {&bg0, &bg1};
    screen.sprTopBgs = {&top0, &top1};
    // The order matters. Level 301 has index 3 but there are two pictures, so it must keep the one
    // set by 101; coming first, 101 makes sure that this is not simply the first picture. Level
    // 100 then shows that the background can still change back.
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
    // One popup comes from the first start and one from the reload.
    EXPECT_EQ(trace.PopupCount("Popups/LevelGoalsPopup"), 2) << "a fresh start of the level";
    EXPECT_EQ(runtime.CurrentScene().Name(), "Game");
    EXPECT_EQ(Prefs().GetInt(PrefKeys::NumLives), 0) << "the restart took the life";
}

TEST_F(GameScreenTest, AFirstRunStartsWithFullLivesAndQuittingTakesOne) {
    ASSERT_FALSE(Prefs().HasKey(PrefKeys::NumLives));
    GameScreen& screen = Start(1);
    const int full = screen.GameConfig.MaxLives;
    // With a configured maximum of zero, the checks below could not tell a life taken from a count
    // held at zero.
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
    // Lets the goals popup close first, so that the flags checked after the restart come from the
    // lives offer.
    Run(3);
    screen.RestartGame();
    EXPECT_EQ(trace.PopupCount("Popups/BuyLivesPopup"), 1);
    EXPECT_TRUE(Turn().DialogOpen);
    EXPECT_TRUE(Turn().InputLocked);
    Run(2);
    EXPECT_EQ(trace.PopupCount("Popups/LevelGoalsPopup"), 1) << "nothing reloads";
}

TEST_F(GameScreenTest, ARestartWithoutLivesAndWithoutALivesOfferLeavesTheBoardOpen) {
    runtime.Prefabs().Register("Popups/BuyLivesPopup", [](platform::GameObject&) {});  // no popup on it
    TraceRecorder trace;
    Prefs().SetInt(PrefKeys::NumLives, 0);
    GameScreen& screen = Start(1);
    Run(3);
    // Kept from before the restart to compare with the session afterwards, as a reload would start
    // a new one.
    const LevelSession* attempt = &Session();
    screen.RestartGame();
    EXPECT_FALSE(Turn().DialogOpen);
    EXPECT_FALSE(Turn().InputLocked);
    Run(2);
    EXPECT_EQ(trace.PopupCount("Popups/LevelGoalsPopup"), 1) << "nothing reloads";
    EXPECT_EQ(&Session(), attempt) << "the same attempt goes on";
    EXPECT_EQ(runtime.CurrentScene().Name(), "Game");
    EXPECT_EQ(Prefs().GetInt(PrefKeys::NumLives), 0);
}

TEST_F(GameScreenTest, LeavingTheLevelSwitchesTheBoardSystemsOff) {
    Start(1);
    auto* blockConvert = runtime.GetWorld().GetSystem<BlockConvertSystem>();
    // Compared with its own earlier value and not with a fixed one, because leaving must not touch
    // this system whichever way it was set.
    const bool blockConvertBefore = blockConvert->Enabled;
    EXPECT_TRUE(Creation().Enabled);
    runtime.LoadScene("Home");
    runtime.Step();
    EXPECT_FALSE(Creation().Enabled);
    EXPECT_FALSE(Input().Enabled);
    EXPECT_EQ(blockConvert->Enabled, blockConvertBefore) << "never switched";
}

TEST_F(GameScreenTest, TheWinAndLossEntryPointsRunOnce) {
    GameScreen& screen = Start(1);
    Run(3);
    platform::World& world = runtime.GetWorld();
    LevelSession& session = Session();
    LevelFlow::OnPlayerWon(session, world);
    EXPECT_TRUE(session.IsWon());
    EXPECT_TRUE(session.Turn.DialogOpen);
    EXPECT_TRUE(session.Turn.InputLocked);
    // Clears both flags by hand, so a second win that took effect would show by setting them
    // again.
    screen.ClosePopupAndUnlockInput();
    LevelFlow::OnPlayerWon(session, world);
    EXPECT_FALSE(session.Turn.DialogOpen) << "a second win does nothing";
    EXPECT_FALSE(session.Turn.InputLocked) << "a second win does nothing";

    session.Outcome = LevelOutcome::Awarding;
    LevelFlow::OnPlayerWon(session, world);
    EXPECT_EQ(session.Outcome, LevelOutcome::Awarding) << "nor does a win during the award sequence";

    // Unlike a second win, a loss is still accepted while the outcome is Awarding. The lock is
    // then released by hand, so that a repeated loss would be seen locking it again.
    LevelFlow::OnPlayerLost(session, world);
    EXPECT_TRUE(session.IsLost());
    EXPECT_TRUE(session.Turn.InputLocked);
    session.Turn.InputLocked = false;
    LevelFlow::OnPlayerLost(session, world);
    EXPECT_FALSE(session.Turn.InputLocked) << "a second loss does nothing";
}

TEST_F(GameScreenTest, TheRestartOfferForAStuckBoardOpensOnce) {
    TraceRecorder trace;
    Start(1);
    Run(3);
    // The popup opens inside the call, with no frame needed in between. StuckOffered stays set on
    // the session, which is what the second call runs into.
    LevelFlow::OfferRestart(Session());
    LevelFlow::OfferRestart(Session());
    EXPECT_EQ(trace.PopupCount("Popups/ConfirmationPopup"), 1);
    EXPECT_TRUE(Session().StuckOffered);
    auto* offer = GameManager::Instance()->GetDialog<ConfirmationPopup>();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->primaryText->Value, "No possible");
    EXPECT_EQ(offer->secondaryText->Value, "Can't find possible move? \nDo you want restart level?");
    EXPECT_TRUE(Turn().InputLocked);
    offer->OnAcceptButtonPressed();
    Run(2);
    EXPECT_EQ(trace.PopupCount("Popups/LevelGoalsPopup"), 2) << "accepting restarts the level";
}

TEST_F(GameScreenTest, LeavingTheLevelKillsTheHintAndTutorialSequences) {
    Start(1);
    bool hint = false, tutorial = false;
    // The tweens belong to the runtime and would outlive the screen. Both delays are 0.5 s and the
    // run after leaving lasts 1 s, so a sequence that was not killed would have set its flag by
    // then.
    Session().SuggestSequence = runtime.Tweens().Delay(0.5f, [&hint] { hint = true; });
    Session().TutorialSequence = runtime.Tweens().Delay(0.5f, [&tutorial] { tutorial = true; });
    runtime.LoadScene("Home");
    runtime.Step();
    EXPECT_EQ(LevelSession::Of(runtime.GetWorld()), nullptr) << "the attempt ended with its screen";
    Run(1);
    EXPECT_FALSE(hint);
    EXPECT_FALSE(tutorial);
}

}  // namespace
}  // namespace chainfall::screens_test
