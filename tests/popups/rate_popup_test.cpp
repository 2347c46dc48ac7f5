/*
 * Checks the rating prompt: what a five-star answer gives, what a lower one gives, and after which
 * wins the prompt is due. Whether the prompt is still wanted is state kept outside the popup, read
 * through IsShowRate and IsDueAfterWin, and an answer of either kind ends it. A fake URL opener
 * records the store page instead of opening it.
 */
#include "popups/rate_popup.h"

#include <gtest/gtest.h>

#include "platform/runtime/engine.h"
#include "platform/services/fake_url_opener.h"
#include "popups/popup_test_support.h"
#include "progress/join_game_helper.h"
#include "screens/base_screen.h"
#include "screens/screen_layout.h"

namespace chainfall::screens_test {
namespace {

class RatePopupTest : public PopupTest {
protected:
    RatePopupTest() {
        // The engine holds a plain pointer to a fixture member. That member is destroyed before
        // the runtime in the base class, which is why the destructor clears the pointer.
        runtime.GetEngine().urls = &opener;
        // The scene must be registered under its name before LoadScene can ask for it.
        runtime.RegisterScene("A", [](platform::Scene& scene) { ScreenLayout::Create<BaseScreen>(scene); });
        LoadScene("A");
        Prefs().SetInt(PrefKeys::NumCoins, 300);
    }
    ~RatePopupTest() override { runtime.GetEngine().urls = nullptr; }

    platform::FakeUrlOpener opener;
};

// A second tap while the popup closes is a player's double tap, not a second rating.
TEST_F(RatePopupTest, FiveStarsOpenTheStorePageAndCreditTheCoinsOnceThenThePromptEnds) {
    ASSERT_TRUE(RatePopup::IsShowRate());
    RatePopup& popup = Show<RatePopup>(RatePopup::Path);
    Press(popup, "OnClick5Stars");
    Press(popup, "OnClick5Stars");
    Run(0.5f);
    EXPECT_EQ(Prefs().GetInt(PrefKeys::NumCoins), 300 + RatePopup::RateCoins);
    // A list of one entry means the page was opened once despite the two presses.
    EXPECT_EQ(opener.Opened,
              std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.chainfall.game"});
    EXPECT_FALSE(RatePopup::IsShowRate());
    EXPECT_FALSE(IsOpen<RatePopup>());
}

TEST_F(RatePopupTest, FewerStarsOnlyEndThePromptAndTheNextShowingAsksAgain) {
    RatePopup& popup = Show<RatePopup>(RatePopup::Path);
    Press(popup, "OnClick4Stars");
    Run(0.5f);
    EXPECT_EQ(Prefs().GetInt(PrefKeys::NumCoins), 300);
    EXPECT_TRUE(opener.Opened.empty());
    EXPECT_FALSE(RatePopup::IsShowRate());
    EXPECT_FALSE(IsOpen<RatePopup>());

    RatePopup& again = Show<RatePopup>(RatePopup::Path);  // reused within the scene, answerable again
    Press(again, "OnClick5Stars");
    Run(0.5f);
    // The coins are credited although the earlier answer had already ended the prompt: ending it
    // governs whether the popup is offered, not what a five-star press gives.
    EXPECT_EQ(Prefs().GetInt(PrefKeys::NumCoins), 300 + RatePopup::RateCoins);
}

TEST_F(RatePopupTest, AfterAWinItIsDueOnlyForThreeStarsOnEveryEleventhLevelUntilAnswered) {
    // The due levels are those that leave 10 when divided by 11: 10, 21 and 32 do, while 11 leaves
    // 0 and 20 leaves 9. Level 10 with two stars shows that the level alone is not enough.
    struct Case {
        int level, stars;
        bool due;
    } cases[] = {{10, 3, true}, {21, 3, true}, {32, 3, true}, {10, 2, false}, {11, 3, false}, {20, 3, false}};
    for (const Case& c : cases)
        EXPECT_EQ(RatePopup::IsDueAfterWin(c.level, c.stars), c.due) << c.level << " " << c.stars;
    // Ends the prompt without showing a popup, so the level and stars that were due above no
    // longer are.
    RatePopup::OnShowRate();
    EXPECT_FALSE(RatePopup::IsDueAfterWin(10, 3)) << "answered: never again";
}

}  // namespace
}  // namespace chainfall::screens_test
