#pragma once

#include <any>
#include <functional>

#include "board/game_configuration.h"
#include "platform/tween/tween.h"
#include "popups/popup.h"
#include "popups/popup_services.h"
#include "widgets/reward_slot.h"

namespace chainfall::platform {
class Button;
class CanvasGroup;
}  // namespace chainfall::platform

namespace chainfall {

class CoinsSystem;

// Opens a gift: shows its reward, credits it once on claim, or twice its amount after a watched
// ad, and closes. A gift of a level's button is taken off that level in the same write.
class RewardPopup final : public Popup {
public:
    static constexpr const char* Path = "Popups/RewardPopup";

    // The data to show the popup with; level 0 for a reward that waits on no level.
    struct Gift {
        PowerupItemConfig reward;
        int level = 0;
    };

    CoinsSystem* coinsSystem = nullptr;  // none: the shared one
    platform::CanvasGroup* canReward = nullptr;
    RewardSlot itemReward;
    platform::Button* btWatch = nullptr;
    platform::Button* btClaim = nullptr;

    void OnShow(std::any data, std::function<void()> callback) override;
    void ParseReward(const PowerupItemConfig& reward, int giftLevel = 0);
    void OnClickClaim();
    void OnClickDouble();
    bool IsClaimed() const { return claimed; }

    static void Build(platform::GameObject& root);

protected:
    void OnDestroy() override;

private:
    // False, crediting nothing, once the gift was credited.
    bool Credit(bool doubled);
    void _DoubleReward(bool watched);
    void ShowWatch();

    PowerupItemConfig reward;
    int giftLevel = 0;
    bool claimed = true;  // nothing to claim before a reward is shown
    platform::Sequence reveal;
    AliveToken alive;
};

}  // namespace chainfall
