// The level popups as drawn with the painted art: every picture they show is one the art has.
// With CHAINFALL_POPUP_SHOTS set to a folder, each popup is also written there as a PNG.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "art/game_graphics.h"
#include "board/level_data.h"
#include "board/level_goals.h"
#include "platform/render/png_writer.h"
#include "platform/ui/graphics.h"
#include "popups/buy_jelly_popup.h"
#include "popups/end_game_award_popup.h"
#include "popups/level_popups_test_support.h"
#include "popups/lose_popup.h"
#include "popups/out_of_moves_popup.h"
#include "popups/pause_popup.h"
#include "popups/skip_complete_popup.h"
#include "popups/start_game_popup.h"
#include "popups/win_popup.h"
#include "widgets/goals_widget.h"

namespace chainfall::screens_test {
namespace {

// Uses one goal each of tiles, slots and score, so the popups need several kinds of picture. The
// name matches the level number used for the stored stars.
LevelData SampleLevel() {
    LevelData level;
    level.Name = "12";
    level.AvailableColors = {ColorTileType::Color1, ColorTileType::Color2, ColorTileType::Color4};
    LevelGoalData tiles;
    tiles.Type = GoalType::CollectTiles;
    tiles.ColorTileType = ColorTileType::Color2;
    tiles.Amount = 20;
    LevelGoalData ice;
    ice.Type = GoalType::CollectSlots;
    ice.SlotType = SlotType::Ice;
    ice.Amount = 8;
    LevelGoalData score;
    score.Type = GoalType::CollectScores;
    score.Amount = 4000;
    level.Goals = {tiles, ice, score};
    return level;
}

class LevelPopupsLookTest : public LevelPopupsTest {
protected:
    LevelPopupsLookTest() { GameGraphics::Install(runtime, 0.5f); }

    // Every picture of the popup that is on screen has its art, and the frame is written out.
    void Check(Popup& popup, const std::string& name) {
        // Lets the show animation finish first, since a picture that is still transparent would be
        // skipped below and its missing art would go unnoticed.
        Run(0.5f);
        std::vector<platform::Image*> images;
        popup.panel->GetComponentsInChildren(images);
        for (platform::Image* image : images) {
            // An image with no alpha draws nothing, so it may go without a sprite.
            if (image->color.a <= 0) continue;
            EXPECT_NE(image->sprite, nullptr) << name << ": " << image->Object().Name;
        }
        // Without the variable the test still checks the art and just writes no files.
        if (const char* folder = std::getenv("CHAINFALL_POPUP_SHOTS"))
            Write(std::string(folder) + "/" + name);
    }

    void Write(const std::string& file) {
        platform::Bitmap frame;
        std::string error;
        ASSERT_TRUE(GameGraphics::Of(runtime)->DrawOffscreen(runtime, frame, error)) << error;
        // The writer needs an existing folder. Creating one that is already there does no harm, so
        // each popup can call this.
        std::filesystem::create_directories(std::filesystem::path(file).parent_path());
        ASSERT_TRUE(platform::WritePng(file + ".png", frame, error)) << error;
    }

    template <class T>
    T& Open(const char* path) {
        // Loads the scene anew for each popup, so no popup or widget from the one before can
        // appear in the frame.
        LoadScene();
        return *GameManager::Instance()->OnShowDialog<T>(path);
    }

    // Fills a win or lose popup with a mixed result: 5000 points meet the score goal of 4000,
    // while the tiles and the ice stay unmet, so met and unmet marks are both checked.
    void FillEndGame(EndGamePopup& popup) {
        LevelGoals goals;
        goals.Initialize(SampleLevel().Goals, {});
        std::vector<GoalCount> counts;
        goals.CountScore(5000, counts);
        // The start popup is opened just to borrow its sprites. They must be loaded before they
        // are read for the widget, and the popup is closed so that it isn't left over the one
        // under test.
        auto* sprites = GameManager::Instance()->OnShowDialog<StartGamePopup>(StartGamePopup::Path);
        sprites->LoadLevelData(SampleLevel());  // makes the scene's goal pictures
        sprites->OnCloseDialog();
        GoalsWidget& widget =
            GoalsWidget::Build(runtime.CurrentScene().CreateObject("Goals"), sprites->tileSprites);
        // The widget only supplies data to the popup, so it is hidden to keep it out of the
        // picture.
        widget.Object().SetActive(false);
        widget.Initialize(goals);
        popup.SetScore(5230);
        popup.SetGoals(goals, &widget);
    }
};

TEST_F(LevelPopupsLookTest, EveryPopupShowsOnlyPaintedPictures) {
    JoinGameHelper::level = 12;
    auto& win = Open<WinPopup>(WinPopup::Path);
    FillEndGame(win);
    win.SetStars(2);
    win.SetCoin(120);
    // Parts that fade in late reach their final alpha in this time. Without the wait, Check would
    // pass over them as transparent.
    Run(3.5f);
    Check(win, "win");

    FillEndGame(Open<LosePopup>(LosePopup::Path));
    Run(3.5f);
    // Fetched again by type because FillEndGame takes the popup as its base class and returns
    // nothing.
    Check(*GameManager::Instance()->GetDialog<LosePopup>(), "lose");

    Check(Open<OutOfMovesPopup>(OutOfMovesPopup::Path), "out_of_moves");
    Check(Open<BuyJellyPopup>(BuyJellyPopup::Path), "buy_jelly");
    Check(Open<EndGameAwardPopup>(EndGameAwardPopup::Path), "award");
    Check(Open<SkipCompletePopup>(SkipCompletePopup::Path), "skip");
    Check(Open<PausePopup>(PausePopup::Path), "pause");

    auto& start = Open<StartGamePopup>(StartGamePopup::Path);
    // The stars are stored before the level is loaded, so they are there when the popup fills
    // itself in.
    Prefs().SetInt(PrefKeys::LevelStars(12), 2);
    start.LoadLevelData(SampleLevel());
    Check(start, "start");
}

}  // namespace
}  // namespace chainfall::screens_test
