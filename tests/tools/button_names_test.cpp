#include "tools/button_names.h"

#include <gtest/gtest.h>

namespace chainfall {
namespace {

TEST(ButtonNames, HandlerNamesLoseTheirPrefixAndSuffixAndSplitIntoWords) {
    struct Case {
        const char* handler;
        std::optional<std::string> name;
    } cases[] = {
        {"OnPlayButtonPressed", "play"},
        {"OnClickDoubleCoinAndNext", "double-coin-and-next"},
        {"OnCloseDialog", "close-dialog"},
        {"OnClickWatch", "watch"},
        {"ClickCloseDialog", "close-dialog"},
        {"_RefillLives", "refill-lives"},
        {"OnNextButton", "next"},
        {"OnRefillButtonPressed", "refill"},
        {"OnAdd5MovesAndPlay", "add-5-moves-and-play"},
        {"ShowRewardedAd", "show-rewarded-ad"},
        {"OnClickBack", "back"},
        {"OnButtonPressed", "button"},  // the suffix stays when nothing else would
        {"OnceMore", "once-more"},      // "On" only before a new word
        {"OnUIButtonPressed", "ui"},
        {"OkButton", std::nullopt},  // an object's name, not a handler's
        {"CloseButton", std::nullopt},
        {"Panel Button", std::nullopt},
        {"", std::nullopt},
        {"Play", "play"},  // no prefix, and no "Button" to make it a noun
    };
    for (const Case& c : cases) EXPECT_EQ(ButtonNameFromHandler(c.handler), c.name) << c.handler;
}

TEST(ButtonNames, WidgetNamesBecomeWords) {
    EXPECT_EQ(HyphenatedWords("BuyCoinsWidget", "Widget"), "buy-coins");
    EXPECT_EQ(HyphenatedWords("BuyLivesWidget", "Widget"), "buy-lives");
    EXPECT_EQ(HyphenatedWords("Widget", "Widget"), "widget");
}

}  // namespace
}  // namespace chainfall
