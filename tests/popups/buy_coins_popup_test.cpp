/*
 * Checks the coin shop from the list of packs to the end of a purchase. A press on a pack sends
 * its store id to the fake store, and the outcome comes back through the purchase manager, which
 * credits the coins; an open shop then updates its total and shows an alert. The manager sits in
 * the persistent scene and works without the shop, so a purchase that ends late is still credited.
 */
#include "popups/buy_coins_popup.h"

#include <gtest/gtest.h>

#include <string>

#include "board/game_configuration.h"
#include "platform/services/fake_purchase_service.h"
#include "popups/alert_popup.h"
#include "popups/economy_popups_test_support.h"
#include "popups/purchasable_item.h"
#include "progress/game_config_source.h"
#include "progress/join_game_helper.h"
#include "progress/purchase_manager.h"
#include "widgets/buy_coins_widget.h"

namespace chainfall::screens_test {
namespace {

class BuyCoinsPopupTest : public EconomyPopupsTest {
protected:
    // The manager, its store and the balance of 100 are in place before the scene loads, so the
    // scene starts with them.
    BuyCoinsPopupTest() : config(AuthoredGameConfiguration()) {
        auto& manager =
            runtime.PersistentScene().CreateObject("PurchaseManager").AddComponent<PurchaseManager>();
        manager.Controller = &store;
        Prefs().SetInt(PrefKeys::NumCoins, 100);
        LoadScene();
    }
    // Packs are numbered from 1 while the configured items are indexed from 0: pack-1 shows
    // IapItems[0].
    static PurchasableItem& Pack(BuyCoinsPopup& shop, int number) {
        platform::GameObject* pack = shop.purchasableItems->FindChild("pack-" + std::to_string(number));
        EXPECT_NE(pack, nullptr) << number;
        return *pack->GetComponent<PurchasableItem>();
    }
    static void Buy(BuyCoinsPopup& shop, int number) {
        Press(shop, "PurchasableItems/pack-" + std::to_string(number) + "/Card/OnPurchaseButtonPressed");
    }
    // Gives an empty text when no alert is open, so a missing alert shows up as a failed
    // comparison and not as a null access.
    std::string AlertText() {
        auto* alert = GameManager::Instance()->GetDialog<AlertPopup>();
        return alert ? alert->textLabel->Value : "";
    }

    const GameConfiguration& config;
    platform::FakePurchaseService store;
};

TEST_F(BuyCoinsPopupTest, OnePackPerItemInOrderWithItsBadgesAndPrice) {
    ASSERT_GE(config.IapItems.size(), 2u);
    // Only the second item gets a price from the store; the others must fall back on the default
    // price of their configuration.
    store.Prices[config.IapItems[1].StoreId] = "1,99 €";
    auto& shop = Show<BuyCoinsPopup>(BuyCoinsPopup::Path);
    EXPECT_EQ(shop.numCoinsText->Value, "100");
    ASSERT_EQ(shop.purchasableItems->Children().size(), config.IapItems.size());
    for (size_t i = 0; i < config.IapItems.size(); ++i) {
        const IapItem& item = config.IapItems[i];
        PurchasableItem& pack = Pack(shop, int(i) + 1);
        EXPECT_EQ(pack.cachedItem.StoreId, item.StoreId);
        EXPECT_EQ(pack.numCoinsText->Value, BuyCoinsWidget::FormatCoins(item.NumCoins));
        EXPECT_EQ(pack.priceText->Value, i == 1 ? "1,99 €" : item.DefaultPrices);
        EXPECT_EQ(pack.discount->ActiveSelf(), item.Discount >= 1) << i;
        if (item.Discount >= 1) {
            EXPECT_EQ(pack.discountText->Value, std::to_string(item.Discount) + "%");
        }
        EXPECT_EQ(pack.mostPopular->ActiveSelf(), item.MostPopular) << i;
        EXPECT_EQ(pack.bestValue->ActiveSelf(), item.BestValue && !item.MostPopular) << i;
    }

    shop.ClickCloseDialog();
    Run(0.3f);
    // The popup is reused when shown again, which is why the old shop reference still serves here.
    // Filling it a second time would double the number of packs.
    Show<BuyCoinsPopup>(BuyCoinsPopup::Path);
    EXPECT_EQ(shop.purchasableItems->Children().size(), config.IapItems.size()) << "packs are made once";
}

TEST_F(BuyCoinsPopupTest, ABadgeOfMostPopularHidesTheBestValueOne) {
    auto& shop = Show<BuyCoinsPopup>(BuyCoinsPopup::Path);
    PurchasableItem& pack = Pack(shop, 1);
    IapItem both = config.IapItems[0];
    both.MostPopular = both.BestValue = true;
    // A discount badge needs a value of at least 1, so 0 must hide it even if the pack showed one
    // before this Fill.
    both.Discount = 0;
    pack.Fill(both);
    EXPECT_TRUE(pack.mostPopular->ActiveSelf());
    EXPECT_FALSE(pack.bestValue->ActiveSelf());
    EXPECT_FALSE(pack.discount->ActiveSelf());
}

TEST_F(BuyCoinsPopupTest, APurchaseWhileTheShopIsOpenCreditsAndSaysHowItEnded) {
    const IapItem& first = config.IapItems[0];
    auto& shop = Show<BuyCoinsPopup>(BuyCoinsPopup::Path);
    Buy(shop, 1);
    Run(0.3f);
    EXPECT_EQ(store.Requests, std::vector<std::string>{first.StoreId});
    EXPECT_EQ(Prefs().GetInt(PrefKeys::NumCoins), 100 + first.NumCoins);
    EXPECT_EQ(shop.numCoinsText->Value, BuyCoinsWidget::FormatCoins(100 + first.NumCoins));
    EXPECT_EQ(shop.currentPurchasableItem, &Pack(shop, 1));
    EXPECT_EQ(AlertText(), "You purchased " + std::to_string(first.NumCoins) + " coins!");
    // Closed so that the next AlertText reads the alert of the failed purchase and not this one.
    GameManager::Instance()->CloseDialog<AlertPopup>();
    Run(0.3f);

    // The balance must stay at 100 plus the first pack, since a failed purchase credits nothing.
    store.FailWith = platform::PurchaseFailureReason::UserCancelled;
    Buy(shop, 2);
    Run(0.3f);
    EXPECT_EQ(Prefs().GetInt(PrefKeys::NumCoins), 100 + first.NumCoins);
    EXPECT_EQ(AlertText(), "There was an error when purchasing:\nUser cancelled.");
}

TEST_F(BuyCoinsPopupTest, APurchaseEndingAfterTheShopClosedStillCreditsWithoutAnAlert) {
    auto& shop = Show<BuyCoinsPopup>(BuyCoinsPopup::Path);
    shop.ClickCloseDialog();
    Run(0.3f);
    // Reported straight to the manager, as a store would after the shop has gone. The store id
    // alone has to be enough to find the coins to credit.
    PurchaseManager::Existing()->OnPurchaseResult(true, config.IapItems[0].StoreId);
    Run(0.3f);
    EXPECT_EQ(Prefs().GetInt(PrefKeys::NumCoins), 100 + config.IapItems[0].NumCoins);
    EXPECT_FALSE(GameManager::Instance()->IsDialog<AlertPopup>());
}

}  // namespace
}  // namespace chainfall::screens_test
