/*
 * Checks how the powerup bar spends and returns its tools. Arming takes a unit from the stored
 * stock at once; cancelling, switching to another tool or losing the bar puts it back, while a
 * tool that has begun to act keeps it spent. The tests build a PowerupBarScene with a stock in the
 * order crusher, bomb, swap, colour bomb, act by taps or direct calls, and compare the stock, the
 * buttons and the armed tool. The armed unit is also noted in the preferences, which lets a later
 * start restore it.
 */
#include "widgets/powerup_bar_widget.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "widgets/powerup_bar_test_support.h"

namespace chainfall {
namespace {

using testing::PowerupBarScene;

// The tests that loop over the tools use this list, so a new tool has to be added here to be
// covered.
constexpr PowerupType kTools[] = {PowerupType::Crusher, PowerupType::Bomb, PowerupType::Swap,
                                  PowerupType::ColorBomb};

TEST(PowerupBar, ButtonsShowTheStockInABubbleSizedByItsDigits) {
    struct Case {
        int stock;
        std::string shown;
        float width;
    };
    // The bubble is 85 wide for one character and grows by 40 for each further digit: 12 gives 125
    // and 140 gives 165. Its height stays at 85, and a stock of zero or less shows a plus sign.
    for (const Case& c : std::vector<Case>{
             {0, "+", 85}, {-3, "+", 85}, {1, "1", 85}, {9, "9", 85}, {12, "12", 125}, {140, "140", 165}}) {
        PowerupBarScene scene({c.stock, 0, 0, 0});
        EXPECT_EQ(scene.Button(PowerupType::Crusher).Shown(), c.shown) << c.stock;
        EXPECT_EQ(scene.Button(PowerupType::Crusher).rectBubble->SizeDelta.x, c.width) << c.stock;
        EXPECT_EQ(scene.Button(PowerupType::Crusher).rectBubble->SizeDelta.y, 85) << c.stock;
    }
}

TEST(PowerupBar, ArmingTakesAUnitAtOnceDimsTheOthersAndShowsTheInstruction) {
    for (PowerupType tool : kTools) {
        // With a single unit of each tool, arming empties the stock, so the armed button shows a
        // plus sign and yet must stay bright.
        PowerupBarScene scene({1, 1, 1, 1});
        scene.bar->OnButtonPressed(tool);
        scene.rt.Step();
        EXPECT_EQ(scene.Stock(tool), 0) << int(tool);
        EXPECT_EQ(scene.Button(tool).Shown(), "+");
        EXPECT_EQ(scene.Powerup().Armed, tool);
        for (PowerupType other : kTools) EXPECT_EQ(scene.Bright(other), other == tool) << int(other);
        EXPECT_TRUE(scene.OverlayShown());
        EXPECT_EQ(scene.bar->powerupText->Value,
                  tool == PowerupType::Swap ? "Swap two tiles" : "Select a tile");
        EXPECT_FALSE(scene.bar->powerupImage->RaycastTarget) << "the overlay lets the board take the touch";
        EXPECT_TRUE(scene.trace.Played("PowerUpButton"));
    }
}

TEST(PowerupBar, TappingTheArmedButtonAgainCancelsAndGivesTheUnitBack) {
    PowerupBarScene scene({1, 2, 2, 2});
    scene.TapBar("OnCrusher");
    // The second tap on the same button cancels: the stock goes from 1 to 0 and back to 1.
    scene.TapBar("OnCrusher");
    scene.RunSeconds(0.5f);
    EXPECT_EQ(scene.Stock(PowerupType::Crusher), 1);
    EXPECT_EQ(scene.Button(PowerupType::Crusher).Shown(), "1");
    EXPECT_FALSE(scene.Powerup().IsArmed());
    EXPECT_FALSE(scene.OverlayShown());
    for (PowerupType tool : kTools) EXPECT_TRUE(scene.Bright(tool));
    // A tap on the board is the real proof that nothing is armed; 60 frames leave time for a
    // crusher to act if it still were.
    scene.Tap(2, 1);
    scene.Frames(60);
    EXPECT_TRUE(scene.Destroyed().empty()) << "a cancelled crusher crushes nothing";
}

TEST(PowerupBar, SwitchingGivesTheFirstUnitBackAndTakesOneOfTheSecond) {
    PowerupBarScene scene({2, 3, 2, 2});
    // The bombs go 3, 2, 3 and the swaps 2, 1; the switch to the colour bomb then brings the swaps
    // back to 2 and takes a colour bomb.
    scene.TapBar("OnBomb");
    scene.TapBar("OnSwap");
    EXPECT_EQ(scene.Stock(PowerupType::Bomb), 3);
    EXPECT_EQ(scene.Stock(PowerupType::Swap), 1);
    EXPECT_EQ(scene.Powerup().Armed, PowerupType::Swap);
    EXPECT_TRUE(scene.Bright(PowerupType::Swap));
    EXPECT_FALSE(scene.Bright(PowerupType::Bomb));
    scene.TapBar("OnColorbomb");
    EXPECT_EQ(scene.Stock(PowerupType::Swap), 2);
    EXPECT_EQ(scene.Stock(PowerupType::ColorBomb), 1);
}

TEST(PowerupBar, AToolUsedKeepsItsUnitSpentAndBringsTheBarBack) {
    PowerupBarScene scene({2, 2, 2, 2});
    scene.TapBar("OnCrusher");
    scene.Tap(2, 1);
    // Stops here if the board does not come to rest, since the checks below hold only once the
    // tool is done.
    ASSERT_TRUE(scene.Settle());
    scene.RunSeconds(0.5f);
    EXPECT_EQ(scene.Stock(PowerupType::Crusher), 1);
    EXPECT_EQ(scene.Button(PowerupType::Crusher).Shown(), "1");
    EXPECT_FALSE(scene.OverlayShown());
    for (PowerupType tool : kTools) EXPECT_TRUE(scene.Bright(tool));
    EXPECT_FALSE(scene.Prefs().HasKey(PowerupStock::ArmedKey));
    // The note of an armed unit is gone, so a late ReturnArmed finds nothing to return; otherwise
    // the stock would climb back to 2.
    scene.bar->ReturnArmed();
    EXPECT_EQ(scene.Stock(PowerupType::Crusher), 1) << "a used tool is not given back";
}

TEST(PowerupBar, WithoutStockTheShopOpensAndASwitchThereLeavesNothingArmed) {
    PowerupBarScene scene({0, 1, 0, 0});
    scene.TapBar("OnBomb");
    // The bomb is still armed when the empty crusher is tapped. Its unit goes back, from 0 to 1,
    // and the crusher opens the shop without being armed.
    scene.TapBar("OnCrusher");
    EXPECT_EQ(scene.shopsOpened, std::vector<PowerupType>{PowerupType::Crusher});
    EXPECT_EQ(scene.Stock(PowerupType::Crusher), 0);
    EXPECT_EQ(scene.Stock(PowerupType::Bomb), 1);
    EXPECT_FALSE(scene.Powerup().IsArmed());
    // No time has run for the overlay to disappear, so it may still be up here; what must not
    // happen is an overlay with a tool still selected.
    EXPECT_FALSE(scene.OverlayShown() && scene.bar->GetPowerUpSelected() != PowerupType::NONE);
}

TEST(PowerupBar, ALockedToolHasNoButtonAndCannotBeArmed) {
    PowerupBarScene scene({3, 3, 3, 3});
    LevelData level;
    // The swap is the tool left out, so it alone is locked, despite its stock of 3.
    level.IsCrusherAvailable = level.IsBombAvailable = level.IsColorBombAvailable = true;
    scene.bar->Initialize(level);
    PowerupButton& swap = scene.Button(PowerupType::Swap);
    EXPECT_TRUE(swap.IsLocked());
    EXPECT_FALSE(swap.button->Object().ActiveSelf());
    EXPECT_FALSE(swap.powerupImage->Object().ActiveSelf());
    EXPECT_EQ(swap.bgImage->sprite, swap.lockedSprite);
    // Called directly because TapBar insists on a visible button, and a locked tool has none.
    scene.bar->OnSwap();
    scene.rt.Step();
    EXPECT_EQ(scene.Stock(PowerupType::Swap), 3);
    EXPECT_FALSE(scene.Powerup().IsArmed());
    EXPECT_FALSE(scene.trace.Played("PowerUpButton"));
    EXPECT_FALSE(scene.Button(PowerupType::Bomb).IsLocked());
}

TEST(PowerupBar, AnArmedToolIsGivenBackWhenTheLevelEndsPausesOrGoesAway) {
    PowerupBarScene scene({2, 2, 2, 2});
    scene.TapBar("OnBomb");
    scene.bar->ReturnArmed();
    EXPECT_EQ(scene.Stock(PowerupType::Bomb), 2);
    EXPECT_FALSE(scene.Powerup().IsArmed());
    EXPECT_FALSE(scene.Prefs().HasKey(PowerupStock::ArmedKey));

    scene.TapBar("OnSwap");
    // Here ReturnArmed is not called by the test: the bar has to return the unit as it is
    // destroyed. The stock is read from the preferences, which outlive the bar.
    platform::GameObject::Destroy(scene.bar->Object());
    scene.rt.Step();
    EXPECT_EQ(scene.Stock(PowerupType::Swap), 2) << "the bar going away gives it back";
}

TEST(PowerupBar, AToolAtWorkIsNeitherCancelledNorGivenBack) {
    PowerupBarScene scene({2, 2, 2, 2});
    scene.TapBar("OnBomb");
    scene.Tap(2, 1);
    // Makes sure the bomb is in the middle of its work; if it were merely armed, the next tap
    // would be an ordinary cancel.
    ASSERT_TRUE(scene.Powerup().Acting);
    scene.TapBar("OnBomb");
    scene.bar->ReturnArmed();
    EXPECT_EQ(scene.Stock(PowerupType::Bomb), 1);
    ASSERT_TRUE(scene.Settle());
    // Nine tiles make a 3 x 3 block, and the tapped cell is far enough from the edges of the 5 x 4
    // board for the whole block to fit.
    EXPECT_EQ(scene.Destroyed().size(), 9u);
}

// A game closed with a tool armed left the unit noted as armed; the next bar gives it back.
TEST(PowerupStock, AUnitArmedWhenTheGameClosedComesBack) {
    PowerupBarScene scene({2, 2, 2, 2});
    // Taking the unit without the bar leaves the state of a game closed while armed: stock 1 and a
    // note. Recover uses up the note, so a second call adds nothing.
    ASSERT_TRUE(PowerupStock::TakeForArming(PowerupType::ColorBomb));
    EXPECT_EQ(scene.Stock(PowerupType::ColorBomb), 1);
    PowerupStock::Recover();
    EXPECT_EQ(scene.Stock(PowerupType::ColorBomb), 2);
    PowerupStock::Recover();
    EXPECT_EQ(scene.Stock(PowerupType::ColorBomb), 2) << "only once";
    scene.SetStock(PowerupType::Swap, 0);
    // A refusal is reported by the return value, and the stock stays at 0 instead of going to -1.
    EXPECT_FALSE(PowerupStock::TakeForArming(PowerupType::Swap));
    EXPECT_EQ(scene.Stock(PowerupType::Swap), 0) << "never below zero";
}

}  // namespace
}  // namespace chainfall
