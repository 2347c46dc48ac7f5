// How a level ends, played headless through the sim runner: the award of the moves left, the
// skip, the win popup with its saving and coins, the offer of more moves, the loss and retry.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/prefs/preferences.h"
#include "platform/runtime/runtime.h"
#include "popups/buy_coins_popup.h"
#include "popups/buy_lives_popup.h"
#include "popups/game_manager.h"
#include "popups/lose_popup.h"
#include "popups/out_of_moves_popup.h"
#include "popups/skip_complete_popup.h"
#include "popups/win_popup.h"
#include "progress/join_game_helper.h"
#include "scenarios/scenario.h"
#include "screens/game_screen.h"

namespace chainfall::test {
namespace {

// 913, 916 and 918: the board 2 3 2 / 3 2 3 / 1 1 1, a goal of 3 Color1 and no star thresholds
// (every score is worth three stars), with 1, 3 and 11 moves; 917 the same on a 4 x 4 board with 11 moves.
constexpr const char* WinningChain = "swipe 0 2 1 2 2 2\nsettle\n";
constexpr int InitialCoins = 500;  // the configuration's
// Every fixture used with it wins three stars, so the bonus is the same in each sum.
constexpr int ThreeStarBonus = 80;
constexpr int ScorePerCoin = 100;
constexpr int ExtraMovesCost = 100;
constexpr int NumExtraMoves = 5;

int Count(const std::vector<std::string>& list, const std::string& item) {
    return int(std::count(list.begin(), list.end(), item));
}

// The lists join the reports of all dumps. A dump is expected to report only what happened since
// the one before; otherwise a popup seen by two dumps would be counted twice.
struct Ended {
    std::vector<std::string> popups, sounds;
    std::vector<std::string> states;  // of each dump, in order
    Json last;
};

// Plays `script` and gathers what every dump reported.
Ended PlayAll(Scenario& s, const std::string& script) {
    // A script without a dump leaves the lists empty and last as a null value, so callers end
    // theirs with one.
    Ended ended;
    for (const Json& d : s.Play(script)) {
        for (const auto& p : d["popups"]) ended.popups.push_back(p);
        for (const auto& sound : d["sounds"]) ended.sounds.push_back(sound);
        ended.states.push_back(d["state"]);
        ended.last = d;
    }
    return ended;
}

// These are the running game's own preferences, so a test can change coins, lives or progress in
// the middle of a level and the game works with the new values.
platform::Preferences& Prefs(Scenario& s) {
    return s.Runner().Runtime().Prefs();
}

template <class T>
T* Dialog() {
    // Null covers both no manager and no open dialog of this type, so a test can use it to check
    // that a popup is absent.
    GameManager* manager = GameManager::Existing();
    return manager ? manager->GetDialog<T>() : nullptr;
}

// Both divisions drop the remainder: a score of 330 gives 80 + 3 = 83 and so 80 coins, while a
// score of 2000 gives 80 + 20 = 100 coins.
int CoinsFor(int score) {
    return (ThreeStarBonus + score / ScorePerCoin) / 10 * 10;
}

TEST(LevelEndFlow, AWinTurnsTheMovesLeftIntoBoostersThenOpensTheWinPopupOnce) {
    // 918 leaves 10 moves on a board of 9 tiles: a booster on each, and the award goes on to fire
    // them instead of waiting for a tile that cannot come.
    struct Case {
        const char* fixture;
        int movesLeft;
        int placed;
        bool skipOffered;
    } cases[] = {{"913.json", 0, 0, false},
                 {"916.json", 2, 2, false},
                 {"917.json", 10, 10, true},
                 {"918.json", 10, 9, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        Scenario s(ScenarioFixture(c.fixture));
        ASSERT_TRUE(s.Start()) << s.Errors();
        const Ended ended = PlayAll(s, std::string(WinningChain) + "dump\nwait 3\ndump\nwait 40\ndump");
        ASSERT_EQ(ended.states.size(), 3u) << s.Errors();
        // Right after the winning settle, and 3 s into the award; a win with nothing to award waits
        // for its popup.
        const char* during = c.movesLeft > 0 ? "awarding" : "won";
        EXPECT_EQ(ended.states[0], during);
        EXPECT_EQ(ended.states[1], during);
        // The sound counts the boosters placed, one for each move left as long as there are tiles
        // for them.
        EXPECT_EQ(Count(ended.sounds, "AwardBoosterPop"), c.placed);
        EXPECT_EQ(Count(ended.popups, "Popups/EndGameAwardPopup"), c.movesLeft > 0 ? 1 : 0);
        EXPECT_EQ(Count(ended.popups, "Popups/SkipCompletePopup"), c.skipOffered ? 1 : 0);
        EXPECT_EQ(Count(ended.popups, "Popups/WinPopup"), 1);
        EXPECT_EQ(Count(ended.sounds, "Win"), 1);
        EXPECT_EQ(ended.last["state"], "won");
        // Only 918 ends with a move left over, 10 - 9 = 1, because its nine tiles are used up
        // before its moves.
        EXPECT_EQ(ended.last["movesLeft"], c.movesLeft - c.placed);
        const int score = ended.last["score"];
        if (c.movesLeft == 0) {
            EXPECT_EQ(score, 30) << "no award: the score is the chain's";
        }
        // stoi stops at the dot, so "913.json" gives level 913.
        EXPECT_EQ(Prefs(s).GetInt(PrefKeys::LevelStars(std::stoi(c.fixture))), 3);
        // What the win is worth if the award is skipped at once: the chain's 30 and a fixed amount
        // for each move left. For 916 that is 30 + 2 * 20 = 70, for 917 it is 30 + 10 * 30 = 330.
        const int skipScore = 30 + c.movesLeft * (std::string(c.fixture) == "917.json" ? 30 : 20);
        // This value is credited at the moment of winning, so the award raises the coins only if
        // its real score is worth more.
        EXPECT_EQ(Prefs(s).GetInt(PrefKeys::NumCoins), InitialCoins + CoinsFor(std::max(score, skipScore)))
            << "credited once: what the win was worth when won, and what the award added";
    }
}

TEST(LevelEndFlow, TheWinSavesProgressAndKeepsTheBestStarsAndScore) {
    Scenario s(ScenarioFixture("913.json"));
    ASSERT_TRUE(s.Start()) << s.Errors();
    platform::Preferences& prefs = Prefs(s);
    // The level being won is also the furthest one reached, which is the case that moves NextLevel
    // on.
    prefs.SetInt(PrefKeys::NextLevel, 913);  // the furthest level reached
    prefs.SetInt(PrefKeys::LevelScore(913), 100000);
    // 0.2 seconds is long enough for the saving and too short for the popup.
    s.Play(std::string(WinningChain) + "wait 0.2");
    EXPECT_EQ(prefs.GetInt(PrefKeys::NextLevel), 914) << "saved before the win popup";
    EXPECT_EQ(prefs.GetInt(PrefKeys::UnlockedNextLevel), 1);
    EXPECT_EQ(Dialog<WinPopup>(), nullptr) << "the win popup is half a second away";
    s.Play("wait 1");
    ASSERT_NE(Dialog<WinPopup>(), nullptr);
    EXPECT_EQ(prefs.GetInt(PrefKeys::LevelScore(913)), 100000) << "a worse score never replaces a better one";
    EXPECT_EQ(prefs.GetInt(PrefKeys::LevelStars(913)), 3);
}

// A game closed during the award keeps what the win was worth so far; the rest follows, once.
TEST(LevelEndFlow, MidAwardTheWinIsAlreadySavedAndTheWinPopupOnlyAddsWhatTheAwardEarned) {
    Scenario s(ScenarioFixture("917.json"));
    ASSERT_TRUE(s.Start()) << s.Errors();
    platform::Preferences& prefs = Prefs(s);
    prefs.SetInt(PrefKeys::NextLevel, 917);
    // One second into the award boosters are still being placed or fired, which stands for a game
    // closed at that point.
    s.Play(std::string(WinningChain) + "wait 1");
    ASSERT_EQ(Dialog<WinPopup>(), nullptr) << "the award is still running";
    EXPECT_EQ(prefs.GetInt(PrefKeys::NextLevel), 918);
    EXPECT_EQ(prefs.GetInt(PrefKeys::LevelStars(917)), 3);
    const int skipScore = 30 + 10 * 30;  // the chain and ten moves of 30
    EXPECT_EQ(prefs.GetInt(PrefKeys::LevelScore(917)), skipScore);
    // A score of 330 is worth 80 coins, so the balance is already 580 here.
    EXPECT_EQ(prefs.GetInt(PrefKeys::NumCoins), InitialCoins + CoinsFor(skipScore));
    const Ended ended = PlayAll(s, "wait 40\ndump");
    const int finalScore = ended.last["score"];
    // The total depends on the better score alone. A final score of 2500 would be worth 100 coins,
    // so only 20 would be added to the 80 already paid; a final score below 330 would add nothing.
    EXPECT_EQ(prefs.GetInt(PrefKeys::NumCoins), InitialCoins + CoinsFor(std::max(finalScore, skipScore)));
    EXPECT_EQ(prefs.GetInt(PrefKeys::LevelScore(917)), std::max(finalScore, skipScore));
}

TEST(LevelEndFlow, WinningALevelBehindTheFurthestLeavesTheProgressAlone) {
    Scenario s(ScenarioFixture("913.json"));
    ASSERT_TRUE(s.Start()) << s.Errors();
    // Level 950 is past the 913 being won, so NextLevel must not go back to 914, and no new level
    // may be announced.
    Prefs(s).SetInt(PrefKeys::NextLevel, 950);
    s.Play(std::string(WinningChain) + "wait 1");
    EXPECT_EQ(Prefs(s).GetInt(PrefKeys::NextLevel), 950);
    EXPECT_EQ(Prefs(s).GetInt(PrefKeys::UnlockedNextLevel), 0);
}

TEST(LevelEndFlow, SkippingTheAwardCreditsTheSavedScoreOnceHoweverOftenItIsTapped) {
    Scenario s(ScenarioFixture("917.json"));
    ASSERT_TRUE(s.Start()) << s.Errors();
    s.Play(std::string(WinningChain) + "wait 2.6");  // the award notice is up, the skip offer comes
    ASSERT_NE(Dialog<SkipCompletePopup>(), nullptr);
    GameScreen& screen = *GameScreen::Current();
    // Called directly and twice, without the popup between, as two quick taps would arrive.
    screen.OnSkipCompleteGame();
    screen.OnSkipCompleteGame();
    const Ended ended = PlayAll(s, "wait 3\ndump");
    EXPECT_EQ(Count(ended.popups, "Popups/WinPopup"), 1);
    // 10 moves of 20 points on a 4 x 4 board ((3 * 8 + 2 * 4) / 10 * 10 = 30 each), on top of the
    // chain's 30, whatever fired before the skip.
    EXPECT_GE(int(ended.last["score"]), 30 + 10 * 30);
    // The final score is at least the one saved at the win, so no larger of two values is needed
    // here.
    EXPECT_EQ(Prefs(s).GetInt(PrefKeys::NumCoins), InitialCoins + CoinsFor(ended.last["score"]));
}

TEST(LevelEndFlow, OutOfMovesOffersMoreForCoinsAndNeverTakesTheBalanceBelowZero) {
    Scenario s(ScenarioFixture("914.json"));  // one move, the goal cannot be met with it
    ASSERT_TRUE(s.Start()) << s.Errors();
    // One coin short of the price, to test the limit itself.
    Prefs(s).SetInt(PrefKeys::NumCoins, ExtraMovesCost - 1);
    s.Play(std::string(WinningChain) + "wait 1.5");
    OutOfMovesPopup* offer = Dialog<OutOfMovesPopup>();
    ASSERT_NE(offer, nullptr);
    offer->OnBuyButtonPressed();
    s.Play("wait 1");
    // The shop opens over the offer, which stays open below it; the same offer is pressed again
    // further down.
    EXPECT_NE(Dialog<BuyCoinsPopup>(), nullptr) << "too few coins opens the shop";
    EXPECT_EQ(Prefs(s).GetInt(PrefKeys::NumCoins), ExtraMovesCost - 1) << "and spends nothing";

    // Exactly the price now, so the purchase has to go through and leave 0.
    Prefs(s).SetInt(PrefKeys::NumCoins, ExtraMovesCost);
    offer->OnBuyButtonPressed();
    const Ended ended = PlayAll(s, "wait 1\ndump");
    EXPECT_EQ(Prefs(s).GetInt(PrefKeys::NumCoins), 0);
    EXPECT_EQ(ended.last["movesLeft"], NumExtraMoves);
    EXPECT_EQ(ended.last["state"], "playing");
    // The purchase marks the level as continued, and this mark is what sends a second loss
    // straight to the lose popup.
    EXPECT_TRUE(JoinGameHelper::onContinue);
}

TEST(LevelEndFlow, AWatchedAdContinuesAndOneNotWatchedGivesAndTakesNothing) {
    for (const char* outcome : {"watched", "skipped", "failed"}) {
        SCOPED_TRACE(outcome);
        const bool watched = std::string(outcome) == "watched";
        Scenario s(ScenarioFixture("914.json"));
        ASSERT_TRUE(s.Start()) << s.Errors();
        const int coins = Prefs(s).GetInt(PrefKeys::NumCoins);
        const int lives = Prefs(s).GetInt(PrefKeys::NumLives);
        // The ad command decides how the next ad ends, so it has to come before the button that
        // starts it.
        s.Play(std::string(WinningChain) + "wait 1.5\nad " + outcome + "\nbutton watch");
        ASSERT_NE(Dialog<OutOfMovesPopup>(), nullptr) << s.Errors();
        const Ended ended = PlayAll(s, "wait 2\ndump");
        EXPECT_EQ(ended.last["movesLeft"], watched ? NumExtraMoves : 0);
        EXPECT_EQ(ended.last["state"], watched ? "playing" : "lost");
        EXPECT_EQ(ended.last["inputLocked"], !watched)
            << "the board takes touches only while the level goes on";
        EXPECT_EQ(Prefs(s).GetInt(PrefKeys::NumCoins), coins);
        // Even the two outcomes that lose the level take no life at this point; a life is paid
        // when the level is started again.
        EXPECT_EQ(Prefs(s).GetInt(PrefKeys::NumLives), lives);
    }
}

TEST(LevelEndFlow, DecliningTheOfferOpensTheLosePopup) {
    Scenario s(ScenarioFixture("914.json"));
    ASSERT_TRUE(s.Start()) << s.Errors();
    s.Play(std::string(WinningChain) + "wait 1.5");
    ASSERT_NE(Dialog<OutOfMovesPopup>(), nullptr);
    Dialog<OutOfMovesPopup>()->OnQuitButtonPressed();
    const Ended ended = PlayAll(s, "wait 1\ndump");
    EXPECT_EQ(Count(ended.popups, "Popups/LosePopup"), 1);
    EXPECT_EQ(Count(ended.sounds, "Lose"), 1);
    EXPECT_EQ(ended.last["inputLocked"], true) << "a lost board takes no touch";
}

TEST(LevelEndFlow, ASecondLossInTheLevelGoesStraightToTheLosePopup) {
    Scenario s(ScenarioFixture("914.json"));
    ASSERT_TRUE(s.Start()) << s.Errors();
    // Set directly instead of playing through a purchase and a second loss. The flag is static and
    // belongs to no Scenario.
    JoinGameHelper::onContinue = true;  // the player already continued once in this level
    const Ended ended = PlayAll(s, std::string(WinningChain) + "wait 1.5\ndump");
    EXPECT_EQ(Count(ended.popups, "Popups/OutOfMovesPopup"), 0);
    EXPECT_EQ(Count(ended.popups, "Popups/LosePopup"), 1);
}

TEST(LevelEndFlow, ARetryCostsALifeAndWithoutLivesTheLivesOfferOpensInstead) {
    Scenario s(ScenarioFixture("914.json"));
    ASSERT_TRUE(s.Start()) << s.Errors();
    platform::Preferences& prefs = Prefs(s);
    prefs.SetInt(PrefKeys::NumLives, 2);
    // Called on the screen itself, without losing first, because only the price of a new start
    // matters here.
    GameScreen::Current()->RestartGame();
    s.Play("wait 3");
    EXPECT_EQ(prefs.GetInt(PrefKeys::NumLives), 1);

    prefs.SetInt(PrefKeys::NumLives, 0);
    // Kept only for comparison: a level that started again would have a new session, so the same
    // pointer shows that the old one is still running.
    const LevelSession* session = GameScreen::Current()->Session();
    GameScreen::Current()->RestartGame();
    s.Play("wait 3");
    EXPECT_NE(Dialog<BuyLivesPopup>(), nullptr);
    EXPECT_EQ(GameScreen::Current()->Session(), session) << "the level does not start again";
    // The balance stays at 0 and does not fall to -1.
    EXPECT_EQ(prefs.GetInt(PrefKeys::NumLives), 0);
}

}  // namespace
}  // namespace chainfall::test
