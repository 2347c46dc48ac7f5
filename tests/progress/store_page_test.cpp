/*
 * Checks the store address built from the configured host and application id, and that loading the
 * configuration refuses either one when it is not a plain name.
 */
#include "progress/store_page.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "board/game_configuration.h"
#include "platform/assets/asset_error.h"

namespace chainfall {
namespace {

// Builds the configuration through FromJson, so the host and id pass the same checks as loaded
// content. The other fields play no part in these tests.
GameConfiguration Config(const std::string& host, const std::string& id) {
    nlohmann::json doc = {{"NumScorePerCoinBonus", 1},
                          {"NumTilesNeededForRegularBooster", 5},
                          {"NumTilesNeededForCrossBooster", 6},
                          {"NumTilesNeededForStarBooster", 8},
                          {"MaxLives", 5},
                          {"TimeToNextLife", 60},
                          {"CoinBonusPerStars", {0, 1, 2, 3}},
                          {"StoreHost", host},
                          {"ApplicationId", id}};
    return GameConfiguration::FromJson(doc, "Config/GameConfiguration");
}

TEST(StorePageTest, IsTheSecureDetailsPageOfTheAuthoredApplication) {
    EXPECT_EQ(StorePage::Url(Config("store.example.org", "org.example.chain_fall")),
              "https://store.example.org/store/apps/details?id=org.example.chain_fall");
    // An empty host or id still loads, but gives an empty address instead of a partial one.
    EXPECT_EQ(StorePage::Url(Config("", "org.example.game")), "");
    EXPECT_EQ(StorePage::Url(Config("store.example.org", "")), "");
}

// Anything that could move the address elsewhere or add to its query is refused as the content loads.
TEST(StorePageTest, AHostOrIdentifierThatIsNotAPlainNameIsRefusedWithItsField) {
    // Each case spoils one field and keeps the other valid, so the error has to name the spoiled
    // one.
    struct Case {
        const char* host;
        const char* id;
        const char* field;
    } cases[] = {
        {"evil.example/phish?x=", "org.example.game", "StoreHost"},
        {"user@evil.example", "org.example.game", "StoreHost"},
        {"store.example.org", "org.example&id=other", "ApplicationId"},
        {"store.example.org", "org example", "ApplicationId"},
    };
    for (const Case& c : cases) {
        try {
            Config(c.host, c.id);
            // Reached only if Config returns without throwing. It records the failure and lets the
            // remaining cases run.
            ADD_FAILURE() << c.host << " " << c.id << " was accepted";
        } catch (const platform::AssetError& e) {
            EXPECT_NE(std::string(e.what()).find(c.field), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace chainfall
