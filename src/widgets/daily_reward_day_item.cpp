/*
 * Assembles one day's reward card as a button with child pictures, a label and a reward slot, and
 * returns plain pointers to the parts that change later. Build runs once per card; after it,
 * OnToDay and OnRewarded only switch two child objects on or off. The pointers serve only while
 * the card's objects live.
 */
#include "widgets/daily_reward_day_item.h"

#include <utility>

#include "art/palette.h"
#include "art/sprite_names.h"
#include "platform/render/sprite.h"
#include "platform/runtime/engine.h"
#include "platform/scene/game_object.h"
#include "platform/ui/graphics.h"
#include "widgets/ui_builder.h"

namespace chainfall {

namespace {

constexpr platform::Vec2 CardSize{220, 264};

platform::Image& AddPicture(platform::GameObject& parent, const std::string& name, std::string_view sprite,
                            platform::Vec2 size, platform::Vec2 position) {
    platform::Image& image = UiBuilder::AddImage(parent, name, size, position, platform::Color::White());
    image.sprite = UiBuilder::FindSprite(sprite);
    // The highlight is as large as the card, so as a raycast target it could take the clicks meant
    // for the button.
    image.RaycastTarget = false;
    return image;
}

}  // namespace

void DailyRewardDayItem::OnToDay(bool flag) {
    if (tranToday) tranToday->Object().SetActive(flag);
}

void DailyRewardDayItem::OnRewarded(bool flag) {
    if (tranReward) tranReward->Object().SetActive(flag);
}

DailyRewardDayItem DailyRewardDayItem::Build(platform::GameObject& parent, const std::string& handler,
                                             int day, const PowerupItemConfig& reward,
                                             platform::Vec2 position, std::function<void()> onClick) {
    DailyRewardDayItem card;
    card.button = &UiBuilder::AddButton(parent, handler, "", CardSize, position, std::move(onClick));
    platform::GameObject& object = card.button->Object();
    auto* back = object.GetComponent<platform::Image>();
    back->sprite = UiBuilder::FindSprite(sprite_names::DayCard);
    back->color = platform::Color::White();
    card.tranToday = &AddPicture(object, "Today", sprite_names::DayCardToday, CardSize, {0, 0});
    platform::Text& label =
        UiBuilder::AddText(object, "Day", "Day " + std::to_string(day), 44, {200, 60}, {0, 95});
    label.color = Palette::TextDark;
    card.item = RewardSlot::Build(object, "Item", 130, {0, -10});
    card.item.Show(reward, "x");
    // Measured from the card's centre, the check spans 54 to 138 across while the card ends at
    // 110, so it overhangs the upper right corner by 28.
    card.tranReward = &AddPicture(object, "Received", sprite_names::Check, {84, 84}, {96, 118});
    card.OnToDay(false);
    card.OnRewarded(false);
    return card;
}

}  // namespace chainfall
