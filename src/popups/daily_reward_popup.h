#pragma once

#include <any>
#include <array>
#include <functional>
#include <vector>

#include "board/game_configuration.h"
#include "platform/tween/tween.h"
#include "popups/popup.h"
#include "popups/popup_services.h"
#include "progress/daily_reward.h"
#include "widgets/daily_reward_day_item.h"

namespace chainfall::platform {
class Button;
class CanvasGroup;
class GameObject;
}  // namespace chainfall::platform

namespace chainfall {

class CoinsSystem;

// The seven days of the daily reward: today's card is highlighted, received days are checked,
// and today's reward is claimed with the claim button, today's card, or doubled by a watched ad.
class DailyRewardPopup final : public Popup {
public:
    static constexpr const char* Path = "Popups/DailyRewardPopup";

    CoinsSystem* coinsSystem = nullptr;  // none: the shared one
    std::array<DailyRewardDayItem, DailyReward::NumDays> items;
    platform::CanvasGroup* rewardCanvas = nullptr;  // what was received
    platform::GameObject* rewardPanel = nullptr;
    RewardSlot rewardItem;
    platform::GameObject* tranOk = nullptr;
    platform::GameObject* tranClaim = nullptr;
    platform::Button* btWatch = nullptr;

    void OnShow(std::any data, std::function<void()> callback) override;
    void ParseData();
    void OnClaim();
    void OnWatch();
    // A day's card: today's claims it, the others only click.
    void OnDay(int day);
    int Index() const { return index; }
    bool IsNewDay() const { return isNewDay; }

    static void Build(platform::GameObject& root);

protected:
    void OnDestroy() override;

private:
    void DoneRewardVideo(bool watched);
    void OnReward(bool x2);
    void ShowRewards(const std::vector<PowerupItemConfig>& rewards);
    void HideReward();

    int index = 0;
    bool isNewDay = false;
    platform::Sequence reveal;
    AliveToken alive;
};

}  // namespace chainfall
