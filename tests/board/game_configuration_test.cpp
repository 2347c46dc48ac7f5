/*
 * Covers loading the game's configuration from JSON, the messages given for values it refuses, and
 * the lookups for zoom level, powerup price and powerup amount. ValidConfig is the accepted
 * baseline; the rejection test changes one field at a time and compares the complete message that
 * RejectionOf returns. The lookup tests fill a GameConfiguration by hand and skip the loader, and
 * the last test loads the shipped file through an asset loader and checks that its numbers fit
 * together.
 */
#include "board/game_configuration.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>

#include "board/gameplay_constants.h"
#include "platform/assets/asset_error.h"
#include "platform/assets/asset_loader.h"
#include "platform/services_test_support.h"

namespace chainfall {
namespace {

using nlohmann::json;

// Must stay acceptable to FromJson as a whole, because each rejection case relies on its single
// change being the only thing wrong. PromoUrl is left out and the document still loads, so that
// field is optional.
json ValidConfig() {
    return json::parse(R"({
        "DefaultTileScore": 10, "MaxLives": 5, "TimeToNextLife": 1200, "LivesRefillCost": 200,
        "InitialCoins": 500, "NumTilesNeededForRegularBooster": 5, "NumTilesNeededForCrossBooster": 6,
        "NumTilesNeededForStarBooster": 8, "CrusherPowerupAmount": 3, "CrusherPowerupPrice": 150,
        "BombPowerupAmount": 4, "BombPowerupPrice": 200, "SwapPowerupAmount": 5, "SwapPowerupPrice": 120,
        "ColorBombPowerupAmount": 2, "ColorBombPowerupPrice": 250, "SpinPrice": 100, "NumExtraMoves": 5,
        "ExtraMovesCost": 90, "BuyJellyPrice": 80, "NumScorePerCoinBonus": 100,
        "CoinBonusPerStars": [10, 30, 50, 80], "DefaultZoomLevel": 5.0, "DefaultCanvasScalingMatch": 0.5,
        "ResolutionOverrides": [
            {"Name": "tablet", "Width": 1536, "Height": 2048, "ZoomLevel": 5.6, "CanvasScalingMatch": 1.0}
        ],
        "RewardedAdCoins": 100,
        "IapItems": [
            {"StoreId": "coins.small", "DefaultPrices": "$0.99", "NumCoins": 500, "Discount": 0,
             "MostPopular": false, "BestValue": true, "CoinIcon": "MediumLarge"}
        ],
        "spinRewards": [{"powerupType": "Bomb", "value": 2}, {"powerupType": "Coin", "value": 50}]
    })");
}

// Returns the error text, or "accepted" when the document loads, so a check that stops working
// appears as a plain text difference. Only AssetError is caught; another exception type fails the
// test.
std::string RejectionOf(const json& doc) {
    try {
        GameConfiguration::FromJson(doc, "Config/GameConfiguration.json");
    } catch (const platform::AssetError& e) {
        return e.what();
    }
    return "accepted";
}

TEST(GameConfigurationTest, ReadsEveryFieldByName) {
    const GameConfiguration config =
        GameConfiguration::FromJson(ValidConfig(), "Config/GameConfiguration.json");

    EXPECT_EQ(config.DefaultTileScore, 10);
    EXPECT_EQ(config.TimeToNextLife, 1200);
    EXPECT_EQ(config.NumTilesNeededForStarBooster, 8);
    EXPECT_EQ(config.ExtraMovesCost, 90);
    EXPECT_EQ(config.RewardedAdCoins, 100);
    EXPECT_EQ(config.CoinBonusPerStars, (std::vector<int32_t>{10, 30, 50, 80}));
    EXPECT_FLOAT_EQ(config.DefaultCanvasScalingMatch, 0.5f);
    // ASSERT rather than EXPECT, because indexing an empty vector on the next line would be
    // undefined behaviour. The same holds for the packs and rewards below.
    ASSERT_EQ(config.ResolutionOverrides.size(), 1u);
    EXPECT_EQ(config.ResolutionOverrides[0].Name, "tablet");
    EXPECT_FLOAT_EQ(config.ResolutionOverrides[0].CanvasScalingMatch, 1.0f);

    ASSERT_EQ(config.IapItems.size(), 1u);
    const IapItem& pack = config.IapItems[0];
    EXPECT_EQ(pack.StoreId, "coins.small");
    EXPECT_EQ(pack.DefaultPrices, "$0.99");
    EXPECT_EQ(pack.NumCoins, 500);
    EXPECT_FALSE(pack.MostPopular);
    EXPECT_TRUE(pack.BestValue);
    EXPECT_EQ(pack.CoinIcon, CoinIcon::MediumLarge);

    ASSERT_EQ(config.spinRewards.size(), 2u);
    EXPECT_EQ(config.spinRewards[0].powerupType, PowerupType::Bomb);
    EXPECT_EQ(config.spinRewards[0].value, 2);
    // The JSON carries no value for spr, and loading leaves it null, so code that uses it must
    // expect that until something sets it.
    EXPECT_EQ(config.spinRewards[0].spr, nullptr);
    EXPECT_EQ(config.spinRewards[1].powerupType, PowerupType::Coin);
}

TEST(GameConfigurationTest, RejectsValuesPlayCannotUse) {
    // Starts from a fresh baseline on each call, so cases cannot affect one another. Assigning
    // through doc[field] replaces the field or adds it when absent, which is how PromoUrl gets in.
    auto with = [](const char* field, json value) {
        json doc = ValidConfig();
        doc[field] = std::move(value);
        return doc;
    };
    // Nested values are changed in place, since the helper above reaches only top-level fields.
    // The index used here is the one the message must name, as in spinRewards[1].
    json unknownReward = ValidConfig();
    unknownReward["spinRewards"][1]["powerupType"] = "Gem";
    json noneReward = ValidConfig();
    // NONE is a known name, so it gets past the name check and is refused by a separate rule: a
    // prize must be a powerup or Coin.
    noneReward["spinRewards"][0]["powerupType"] = "NONE";
    json badIcon = ValidConfig();
    // Enums are read by name only. A number is refused even if it would match an enumerator's
    // value.
    badIcon["IapItems"][0]["CoinIcon"] = 3;
    json textCoins = ValidConfig();
    textCoins["IapItems"][0]["NumCoins"] = "500";

    // Messages begin with the path given to FromJson, so this prefix has to match the one in
    // RejectionOf.
    const std::string file = "Config/GameConfiguration.json: ";
    const std::vector<std::pair<json, std::string>> cases = {
        {with("NumScorePerCoinBonus", 0), file + "NumScorePerCoinBonus: must be at least 1, got 0"},
        {with("NumTilesNeededForRegularBooster", 0),
         file + "NumTilesNeededForRegularBooster: must be at least 1, got 0"},
        {with("CoinBonusPerStars", {10, 20, 30}),
         file + "CoinBonusPerStars: needs 4 entries (0 to 3 stars), got 3"},
        {with("CoinBonusPerStars", {10, 20, "30", 40}),
         file + "CoinBonusPerStars[2]: expected a 32-bit integer, got \"30\""},
        {with("DefaultZoomLevel", "wide"), file + "DefaultZoomLevel: expected a number, got \"wide\""},
        {with("IapItems", json::object()), file + "IapItems: expected an array, got an object"},
        {unknownReward, file + "spinRewards[1].powerupType: unknown value \"Gem\""},
        {noneReward, file + "spinRewards[0].powerupType: must name a powerup or Coin"},
        {badIcon, file + "IapItems[0].CoinIcon: expected a name such as \"VerySmall\", got 3"},
        {textCoins, file + "IapItems[0].NumCoins: expected a 32-bit integer, got \"500\""},
        // Values that once overflowed the score or the coin sums.
        {with("DefaultTileScore", 2147483647), file + "DefaultTileScore: must be 0 to 10000, got 2147483647"},
        {with("InitialCoins", 2000000000), file + "InitialCoins: must be 0 to 1000000, got 2000000000"},
        {with("SpinPrice", -100), file + "SpinPrice: must be 0 to 1000000, got -100"},
        {with("CoinBonusPerStars", {10, 20, 2147483647, 40}),
         file + "CoinBonusPerStars[2]: must be 0 to 1000000, got 2147483647"},
        {with("PromoUrl", "file:///etc/passwd"),
         file + "PromoUrl: must be an http or https address, got \"file:///etc/passwd\""},
        {with("PromoUrl", "https://"), file + "PromoUrl: must be an http or https address, got \"https://\""},
    };
    for (const auto& [doc, message] : cases) EXPECT_EQ(RejectionOf(doc), message);
}

// Leaves Name and CanvasScalingMatch at their defaults, as the zoom lookup is tested on size
// alone.
ResolutionOverride Override(int width, int height, float zoom) {
    ResolutionOverride item;
    item.Width = width;
    item.Height = height;
    item.ZoomLevel = zoom;
    return item;
}

TEST(GameConfigurationTest, ZoomLevelTakesTheFirstExactSizeMatch) {
    GameConfiguration config;
    config.DefaultZoomLevel = 5.f;
    // With no overrides at all the default applies.
    EXPECT_FLOAT_EQ(config.GetZoomLevel(1080, 1920), 5.f);

    // Two entries share 1536 x 2048 with zooms 6 and 7, so the result shows which one wins.
    config.ResolutionOverrides = {Override(1080, 2340, 5.4f), Override(1536, 2048, 6.f),
                                  Override(1536, 2048, 7.f)};
    EXPECT_FLOAT_EQ(config.GetZoomLevel(1536, 2048), 6.f);
    EXPECT_FLOAT_EQ(config.GetZoomLevel(1080, 1920), 5.f);
    // 1080 is the width of the first entry and 2048 the height of the others, but no single entry
    // has both. The next line swaps width and height: a rotated screen does not match either.
    EXPECT_FLOAT_EQ(config.GetZoomLevel(1080, 2048), 5.f) << "only both sizes together match";
    EXPECT_FLOAT_EQ(config.GetZoomLevel(2048, 1536), 5.f);
}

TEST(GameConfigurationTest, PowerupLookupFallsBackToTheColourBomb) {
    GameConfiguration config;
    // Prices are 1 to 4 and each amount is ten times its price, so one expected number per case
    // identifies both fields and a mix-up between powerups cannot go unnoticed.
    config.CrusherPowerupPrice = 1, config.CrusherPowerupAmount = 10;
    config.BombPowerupPrice = 2, config.BombPowerupAmount = 20;
    config.SwapPowerupPrice = 3, config.SwapPowerupAmount = 30;
    config.ColorBombPowerupPrice = 4, config.ColorBombPowerupAmount = 40;
    // Coin, NONE and the cast value 42 have no price of their own and get the colour bomb's 4,
    // with amount 40.
    const std::vector<std::pair<PowerupType, int>> cases = {
        {PowerupType::Crusher, 1},   {PowerupType::Bomb, 2}, {PowerupType::Swap, 3},
        {PowerupType::ColorBomb, 4}, {PowerupType::Coin, 4}, {PowerupType::NONE, 4},
        {PowerupType(42), 4}};
    for (const auto& [type, price] : cases) {
        EXPECT_EQ(config.GetPowerupPrice(type), price) << ToString(type);
        EXPECT_EQ(config.GetPowerupAmount(type), price * 10) << ToString(type);
    }
}

TEST(GameConfigurationTest, ShippedConfigurationLoadsAndHangsTogether) {
    // Created before the load so that, if it returns null, the first logged error can be shown as
    // the reason.
    platform::testing::LoggedErrors errors;
    platform::AssetLoader assets(platform::AssetLoader::DefaultRoot(nullptr));
    std::shared_ptr<GameConfiguration> config = assets.Load<GameConfiguration>("Config/GameConfiguration");
    ASSERT_NE(config, nullptr) << (errors.Lines.empty() ? "" : errors.Lines[0]);

    // A regular booster must take at least one tile more than a plain match; at the same number,
    // even the smallest match would qualify. The strict comparisons below keep the three booster
    // thresholds apart.
    EXPECT_GE(config->NumTilesNeededForRegularBooster, GameplayConstants::NumTilesNeededForMatch + 1);
    EXPECT_LT(config->NumTilesNeededForRegularBooster, config->NumTilesNeededForCrossBooster);
    EXPECT_LT(config->NumTilesNeededForCrossBooster, config->NumTilesNeededForStarBooster);
    EXPECT_GT(config->DefaultTileScore, 0);
    EXPECT_EQ(config->spinRewards.size(), 8u) << "one prize per wheel segment";
    // Equal neighbours are allowed; only a bonus that drops as stars rise fails.
    EXPECT_TRUE(std::is_sorted(config->CoinBonusPerStars.begin(), config->CoinBonusPerStars.end()));

    std::set<std::string> storeIds;
    for (const IapItem& pack : config->IapItems) {
        // insert reports false in second when the id is already in the set, which is how a
        // repeated StoreId is caught.
        EXPECT_TRUE(storeIds.insert(pack.StoreId).second) << pack.StoreId << " listed twice";
        EXPECT_GT(pack.NumCoins, 0);
    }
    EXPECT_GE(config->IapItems.size(), 4u);
    // Every price is something the player can reach from the starting balance.
    for (PowerupType type :
         {PowerupType::Crusher, PowerupType::Bomb, PowerupType::Swap, PowerupType::ColorBomb}) {
        // Strictly less, so a price equal to the starting balance fails too.
        EXPECT_LT(config->GetPowerupPrice(type), config->InitialCoins) << ToString(type);
        EXPECT_GT(config->GetPowerupAmount(type), 0) << ToString(type);
    }
}

}  // namespace
}  // namespace chainfall
