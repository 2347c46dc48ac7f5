/*
 * Checks the popup that sells packs of a tool from the tool bar. Opening it takes the tool type
 * and the bar button to update; a purchase lowers the coins, raises the stock of that type and
 * refreshes the number on the button. The expected prices and amounts come from the configuration,
 * so the tests hold when those values change. With too few coins the popup gives way to the coin
 * shop, which must bring it back for the same tool.
 */
#include "popups/buy_powerups_popup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/game_configuration.h"
#include "platform/ui/rect_transform.h"
#include "popups/buy_coins_popup.h"
#include "popups/economy_popups_test_support.h"
#include "progress/game_config_source.h"
#include "progress/join_game_helper.h"
#include "widgets/powerup_button.h"
#include "widgets/ui_builder.h"

namespace chainfall::screens_test {
namespace {

constexpr PowerupType kTools[] = {PowerupType::Crusher, PowerupType::Bomb, PowerupType::Swap,
                                  PowerupType::ColorBomb};

class BuyPowerupsPopupTest : public EconomyPopupsTest {
protected:
    BuyPowerupsPopupTest() : config(AuthoredGameConfiguration()) {}

    // The coins are written before the scene loads, and the button is built after it because it
    // goes into the new scene. A loop has to take a new button from each call.
    PowerupButton& Start(int coins, PowerupType type) {
        Prefs().SetInt(PrefKeys::NumCoins, coins);
        LoadScene();
        auto& canvas = UiBuilder::MakeCanvas(runtime.CurrentScene().CreateObject("Bar"), 0);
        PowerupButton& button = PowerupButton::Build(canvas.Object(), type, "OnTool", [] {});
        button.Initialize(nullptr, true);
        return button;
    }
    // Opening takes some time, so frames must run before the dialog is fetched; it is dereferenced
    // without a test and has to be open by then.
    BuyPowerupsPopup& Open(PowerupType type, PowerupButton& button) {
        BuyPowerupsPopup::Open(type, button);
        Run(0.3f);
        return *GameManager::Instance()->GetDialog<BuyPowerupsPopup>();
    }
    int Coins() { return Prefs().GetInt(PrefKeys::NumCoins); }
    int Stock(PowerupType type) { return Prefs().GetInt(PrefKeys::NumBoosters(int(type))); }

    const GameConfiguration& config;
};

TEST_F(BuyPowerupsPopupTest, ABuyTakesExactlyThePackPriceAndAddsExactlyThePackAmount) {
    for (PowerupType type : kTools) {
        const int price = config.GetPowerupPrice(type), amount = config.GetPowerupAmount(type);
        ASSERT_GT(price, 0);
        ASSERT_GT(amount, 0);
        // The 30 extra coins must be left at the end, which tells a correct charge from one that
        // empties the balance.
        PowerupButton& button = Start(price + 30, type);
        TraceRecorder trace;
        BuyPowerupsPopup& popup = Open(type, button);
        EXPECT_EQ(popup.powerupPriceText->Value, std::to_string(price));
        EXPECT_EQ(popup.powerupAmountText->Value, "x" + std::to_string(amount));
        Press(popup, "OnBuyButtonPressed");
        Press(popup, "OnBuyButtonPressed");  // a second press while it closes buys nothing more
        Run(0.5f);
        EXPECT_EQ(Coins(), 30) << int(type);
        // The loop buys each type once, so its stock starts at 0 and must end at one pack. The
        // button has to show the same number without a reload.
        EXPECT_EQ(Stock(type), amount) << int(type);
        EXPECT_EQ(button.Shown(), std::to_string(amount));
        EXPECT_FALSE(IsOpen<BuyPowerupsPopup>());
        EXPECT_TRUE(trace.Played("BuyCoinsButton"));
    }
}

TEST_F(BuyPowerupsPopupTest, TooFewCoinsChangeNothingAndTheShopBringsThePopupBack) {
    const int price = config.GetPowerupPrice(PowerupType::Bomb);
    // One coin below the price: neither the balance nor the stock may change.
    PowerupButton& button = Start(price - 1, PowerupType::Bomb);
    TraceRecorder trace;
    Press(Open(PowerupType::Bomb, button), "OnBuyButtonPressed");
    Run(0.5f);
    EXPECT_EQ(Coins(), price - 1);
    EXPECT_EQ(Stock(PowerupType::Bomb), 0);
    auto* shop = GameManager::Instance()->GetDialog<BuyCoinsPopup>();
    ASSERT_NE(shop, nullptr);
    Press(*shop, "OnCloseButtonPressed");
    Run(0.6f);
    ASSERT_TRUE(IsOpen<BuyPowerupsPopup>());
    auto& again = *GameManager::Instance()->GetDialog<BuyPowerupsPopup>();
    // The tool must survive the detour through the shop, or the player would be offered a
    // different one.
    EXPECT_EQ(again.powerupType, PowerupType::Bomb);
    EXPECT_EQ(again.powerupNameText->Value, "Bomb");
    // The balance changes while the popup is already open, so the purchase has to go by the coins
    // held at the moment of the press.
    Prefs().SetInt(PrefKeys::NumCoins, price);
    Press(again, "OnBuyButtonPressed");
    Run(0.5f);
    EXPECT_EQ(Coins(), 0) << "a balance equal to the price buys the pack";
    EXPECT_EQ(Stock(PowerupType::Bomb), config.BombPowerupAmount);
}

TEST_F(BuyPowerupsPopupTest, EachToolIsNamedAndDescribed) {
    struct Case {
        PowerupType type;
        const char* name;
        const char* description;
    };
    // Coin is not one of the four tools; it gets the name and description of the color bomb,
    // though its price is still looked up under its own type.
    const std::vector<Case> cases = {
        {PowerupType::Crusher, "Crusher", "Destroys a single tile."},
        {PowerupType::Bomb, "Bomb", "Destroys nine tiles."},
        {PowerupType::Swap, "Swap", "Swaps two tiles."},
        {PowerupType::ColorBomb, "Color bomb", "Destroys all tiles of the selected color."},
        {PowerupType::Coin, "Color bomb", "Destroys all tiles of the selected color."},
    };
    // One button serves all the cases, since nothing is bought here and only the texts and the
    // price are compared.
    PowerupButton& button = Start(0, PowerupType::Crusher);
    for (const Case& c : cases) {
        BuyPowerupsPopup& popup = Open(c.type, button);
        EXPECT_EQ(popup.powerupNameText->Value, c.name);
        EXPECT_EQ(popup.powerupDescriptionText->Value, c.description);
        EXPECT_EQ(popup.GetPowerupCost(c.type), config.GetPowerupPrice(c.type));
        popup.ClickCloseDialog();
        Run(0.3f);
    }
}

}  // namespace
}  // namespace chainfall::screens_test
