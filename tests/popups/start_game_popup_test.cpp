/*
 * Shows the start popup on the map scene, feeds it a made-up level and checks the stars, goals,
 * five-move offer and the ways into the game. Loading the level data draws the order of the random
 * colours and stores it in the preferences. Starting hands the level number and the extra-moves
 * flag to JoinGameHelper before the game scene loads, so tests can read them at once and let time
 * run for the scene change.
 */
#include "popups/start_game_popup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "board/level_data.h"
#include "platform/render/sprite.h"
#include "platform/ui/graphics.h"
#include "pools/color_draw.h"
#include "pools/tile_sprite_list.h"
#include "popups/level_popups_test_support.h"
#include "widgets/goals_widget.h"

namespace chainfall::screens_test {
namespace {

// A level with three colours and two goals, one for a randomly drawn colour and one for a score.
// The name is the number as text, which the popup's title and the level handed on are checked
// against.
LevelData LevelRecord(int number) {
    LevelData level;
    level.Name = std::to_string(number);
    level.AvailableColors = {ColorTileType::Color1, ColorTileType::Color3, ColorTileType::Color5};
    LevelGoalData random;
    random.Type = GoalType::CollectRandomTiles;
    random.RandomColorTileType = RandomColorTileType::RandomColor2;
    random.Amount = 12;
    LevelGoalData score;
    score.Type = GoalType::CollectScores;
    score.Amount = 3000;
    level.Goals = {random, score};
    return level;
}

class StartGamePopupTest : public LevelPopupsTest {
protected:
    StartGamePopup& Open(int level) {
        LoadScene("Level");
        StartGamePopup& popup = Show<StartGamePopup>(StartGamePopup::Path);
        popup.enabledStarSprites.fill(&lit);
        popup.disabledStarSprites.fill(&unlit);
        // Comes after the star sprites are filled in, because loading the level is what chooses
        // between them.
        popup.LoadLevelData(LevelRecord(level));
        return popup;
    }

    // Left empty on purpose: the tests compare sprite pointers, so two separate objects are enough
    // to tell lit from unlit.
    const platform::Sprite lit{}, unlit{};
};

TEST_F(StartGamePopupTest, TheFiveMoveOfferNeedsLevelFourAndAReadyAd) {
    struct Case {
        int level;
        bool ready;
        bool offered;
    };
    // The rows test each condition alone: level 3 fails with an ad ready, and level 4 fails
    // without one.
    for (const Case& c : std::vector<Case>{{3, true, false}, {4, true, true}, {4, false, false}}) {
        ads.RewardedReady = c.ready;
        StartGamePopup& popup = Open(c.level);
        EXPECT_EQ(popup.IsOfferShown(), c.offered) << c.level;
        EXPECT_EQ(popup.tranPlayNoAds->ActiveSelf(), !c.offered) << c.level;
        ASSERT_NE(popup.playButton, nullptr);
        EXPECT_TRUE(popup.playButton->Object().ActiveInHierarchy()) << c.level;
        EXPECT_EQ(popup.levelText->Value, "Level " + std::to_string(c.level));
    }
}

TEST_F(StartGamePopupTest, TheBestStarsStoredAreLit) {
    struct Case {
        int stored;
        int lit;
    };
    // Stored values outside 0 to 3 light nothing; 7 is not cut down to 3 stars.
    for (const Case& c : std::vector<Case>{{0, 0}, {1, 1}, {2, 2}, {3, 3}, {7, 0}, {-1, 0}}) {
        Prefs().SetInt(PrefKeys::LevelStars(9), c.stored);
        StartGamePopup& popup = Open(9);
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ(popup.starImages[i]->sprite == popup.enabledStarSprites[i], int(i) < c.lit)
                << c.stored << " star " << i;
    }
}

TEST_F(StartGamePopupTest, TheColoursDrawnAreStoredAndShownOnRandomColourGoals) {
    StartGamePopup& popup = Open(9);
    const std::vector<ColorTileType> drawn = ColorDraw::Read(Prefs());
    // The permutation check below compares as many colours as were drawn, so their number must be
    // known first.
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_TRUE(std::is_permutation(drawn.begin(), drawn.end(), LevelRecord(9).AvailableColors.begin()));
    ASSERT_EQ(popup.Items().size(), 2u);
    ASSERT_NE(popup.tileSprites, nullptr);
    // RandomColor2 stands for the second colour drawn, at index 1. If the draw were Color5,
    // Color1, Color3, the goal would show the Color1 tile.
    EXPECT_EQ(popup.Items()[0]->tileImage->sprite, popup.tileSprites->GetColorTileSpr(drawn[1]));
    EXPECT_EQ(popup.Items()[0]->amountText->Value, "12");
    EXPECT_EQ(popup.Items()[1]->txtScore->Value, "3000");
}

TEST_F(StartGamePopupTest, PlayStartsTheLevelOnceAfterAnInterstitial) {
    StartGamePopup& popup = Open(9);
    Press(popup, "TranPlayAds/OnPlayButtonPressed");
    Press(popup, "TranPlayAds/OnPlayButtonPressed");
    EXPECT_EQ(ads.InterstitialsShown, 1);
    EXPECT_EQ(JoinGameHelper::level, 9);
    Run(2);
    EXPECT_EQ(Scene(), "Game");
    // Plain play must leave the extra moves off even though the offer was on screen.
    EXPECT_FALSE(JoinGameHelper::AddMoves());
}

TEST_F(StartGamePopupTest, AWatchedVideoStartsWithFiveMovesAndOneNotWatchedStays) {
    ads.RewardedWatched = false;
    StartGamePopup& popup = Open(9);
    Press(popup, "TranPlayAds/OnAdd5MovesAndPlay");
    Run(1);
    // An unwatched video must neither change the scene nor close the popup, so the same popup can
    // be pressed again below.
    EXPECT_EQ(Scene(), "Level");
    EXPECT_TRUE(IsOpen<StartGamePopup>());

    ads.RewardedWatched = true;
    Press(popup, "TranPlayAds/OnAdd5MovesAndPlay");
    EXPECT_EQ(JoinGameHelper::level, 9);
    EXPECT_TRUE(JoinGameHelper::AddMoves());
    Run(2);
    EXPECT_EQ(Scene(), "Game");
}

}  // namespace
}  // namespace chainfall::screens_test
