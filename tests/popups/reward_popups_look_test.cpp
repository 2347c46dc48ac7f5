// The reward popups as drawn with the painted art: every picture they show is one the art has.
// With CHAINFALL_POPUP_SHOTS set to a folder, each popup is also written there as a PNG.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "art/game_graphics.h"
#include "platform/render/png_writer.h"
#include "platform/ui/graphics.h"
#include "popups/daily_reward_popup.h"
#include "popups/reward_popup.h"
#include "popups/reward_popups_test_support.h"
#include "popups/spin_popup.h"
#include "progress/daily_reward.h"

namespace chainfall::screens_test {
namespace {

// Installs the painted graphics before the scene loads, then takes popups through their states;
// Check inspects each state and can also save it as a picture.
class RewardPopupsLookTest : public RewardPopupsTest {
protected:
    RewardPopupsLookTest() {
        GameGraphics::Install(runtime, 0.5f);
        Prefs().SetInt(PrefKeys::NumCoins, 1000);
        LoadScene();
    }

    void Check(Popup& popup, const std::string& name) {
        Run(0.5f);
        std::vector<platform::Image*> images;
        popup.panel->GetComponentsInChildren(images);
        for (platform::Image* image : images) {
            // Fully transparent images and those under an inactive object are not seen, so they
            // may lack a sprite.
            if (image->color.a <= 0 || !image->Object().ActiveInHierarchy()) continue;
            EXPECT_NE(image->sprite, nullptr) << name << ": " << image->Object().Name;
        }
        // getenv returns null when the variable is not set, and then nothing is written.
        if (const char* folder = std::getenv("CHAINFALL_POPUP_SHOTS"))
            Write(std::string(folder) + "/" + name);
    }

    // The assertions leave only this function when they fail, so a picture that cannot be written
    // fails the test but the remaining popups are still checked.
    void Write(const std::string& file) {
        platform::Bitmap frame;
        std::string error;
        ASSERT_TRUE(GameGraphics::Of(runtime)->DrawOffscreen(runtime, frame, error)) << error;
        std::filesystem::create_directories(std::filesystem::path(file).parent_path());
        ASSERT_TRUE(platform::WritePng(file + ".png", frame, error)) << error;
    }
};

TEST_F(RewardPopupsLookTest, EveryPopupShowsOnlyPaintedPictures) {
    DailyReward::Check();
    // Moves the clock on 24 hours, so the popup is shown the day after the check above.
    NextDay();
    Prefs().SetInt(PrefKeys::DayReward, 1);  // two days received, the third today
    auto& daily = Show<DailyRewardPopup>(DailyRewardPopup::Path);
    Check(daily, "daily");
    daily.OnClaim();
    Check(daily, "daily_claimed");
    daily.OnCloseDialog();
    // Lets the popup disappear before the next one is shown, so that each picture holds one popup.
    Run(0.5f);

    auto& wheel = Show<SpinPopup>(SpinPopup::Path);
    Check(wheel, "wheel");
    wheel.OnClickSpin();
    // Check waits another half second itself, so the two wheel states are taken 3.5 s and 10 s
    // after the spin starts.
    Run(3);
    Check(wheel, "wheel_turning");
    Run(6);
    Check(wheel, "wheel_landed");
    wheel.OnCloseDialog();
    Run(0.5f);

    Prefs().SetInt(PrefKeys::LevelGift(7), 1);
    GameManager::Instance()->OnShowDialog<RewardPopup>(RewardPopup::Path,
                                                       RewardPopup::Gift{{PowerupType::Bomb, 2}, 7});
    // The gift was shown without the Show helper's wait; the half second in Check covers its
    // animation.
    Check(*GameManager::Instance()->GetDialog<RewardPopup>(), "gift");
}

}  // namespace
}  // namespace chainfall::screens_test
