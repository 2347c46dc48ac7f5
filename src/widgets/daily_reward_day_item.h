#pragma once

#include <functional>
#include <string>

#include "platform/scene/math.h"
#include "widgets/reward_slot.h"

namespace chainfall::platform {
class Button;
class GameObject;
class Image;
}  // namespace chainfall::platform

namespace chainfall {

// One day's card of the daily reward: its label and reward, a highlight on today's card and a
// check on the days received.
struct DailyRewardDayItem {
    platform::Button* button = nullptr;
    platform::Image* tranToday = nullptr;
    platform::Image* tranReward = nullptr;
    RewardSlot item;

    void OnToDay(bool flag);
    void OnRewarded(bool flag);

    // The card of day `day` (from 1), a button whose object is named `handler`.
    static DailyRewardDayItem Build(platform::GameObject& parent, const std::string& handler, int day,
                                    const PowerupItemConfig& reward, platform::Vec2 position,
                                    std::function<void()> onClick);
};

}  // namespace chainfall
