// The look of the level map's scene: the map under a bar with the map's name, the lives and the
// coins, free coins for an ad, and a round button back to the maps.
#include <algorithm>
#include <string>

#include "art/sprite_names.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"
#include "progress/join_game_helper.h"
#include "screens/level_screen.h"
#include "screens/scenes.h"
#include "screens/screen_layout.h"
#include "widgets/level_map_layout.h"
#include "widgets/level_map_widget.h"
#include "widgets/ui_builder.h"

namespace chainfall {

using platform::GameObject;

namespace {

// The bar takes this height and MapArea gives up the same amount, so the two meet without a gap or
// an overlap.
constexpr float TopBar = 300;

// Both anchors sit on the parent's top edge and span its width, so the zero in SizeDelta means "as
// wide as the parent". The pivot at the top makes the height extend downwards from that edge.
platform::RectTransform& AlongTheTop(GameObject& object, float height) {
    auto& rect = object.AddComponent<platform::RectTransform>();
    rect.AnchorMin = {0, 1};
    rect.AnchorMax = {1, 1};
    rect.Pivot = {0.5f, 1};
    rect.SizeDelta = {0, height};
    return rect;
}

// Everything under the top bar.
GameObject& MapArea(GameObject& screen) {
    GameObject& area = screen.CreateChild("LevelMap");
    auto& rect = area.AddComponent<platform::RectTransform>();
    rect.Stretch();
    // The pivot goes to the bottom edge so that the negative height comes off the top. With a
    // centred pivot, 150 units would be lost at each end and the map would run under the bar.
    rect.Pivot = {0.5f, 0};
    rect.SizeDelta = {0, -TopBar};
    return area;
}

void AddTopBar(GameObject& screen, int map) {
    GameObject& bar = screen.CreateChild("TopBar");
    AlongTheTop(bar, TopBar);
    auto& image = bar.AddComponent<platform::Image>();
    image.color = platform::Color::Rgb(0x3B2A6B, 0.92f);
    // Maps are counted from 0 in code and from 1 on screen, so index 0 reads "Map 1". The two
    // escaped bytes are a middle dot in UTF-8.
    platform::Text& name = UiBuilder::AddText(
        bar, "MapName", "Map " + std::to_string(map + 1) + " \xC2\xB7 " + MapTheme::Of(map).Name, 52,
        {640, 90}, {-170, -100});
    name.Outline = true;
    name.OutlineColor = platform::Color::Rgb(0x1D1640, 0.8f);
}

void AddBackButton(LevelScreen& screen) {
    platform::Button& back = UiBuilder::AddButton(screen.Object(), "OnClickBack", "Back", {170, 170},
                                                  {-420, -820}, [&screen] { screen.OnClickBack(); });
    auto& image = *back.Object().GetComponent<platform::Image>();
    image.sprite = UiBuilder::FindSprite(sprite_names::RoundButton);
    image.color = platform::Color::White();
    image.PreserveAspect = true;
    // The label is taken as the button's first child. front() needs that child to exist, while a
    // first child that is not text is simply left alone.
    if (auto* label = back.Object().Children().front()->GetComponent<platform::Text>()) {
        label->FontSize = 44;
        label->Outline = true;
    }
}

}  // namespace

void LevelScreen::BuildScene(platform::Scene& scene) {
    auto& screen = ScreenLayout::Create<LevelScreen>(scene);
    // The index is clamped once, here, and both the map and the bar read the clamped value: a
    // stored -1 opens map 0, and anything past LastMap opens LastMap.
    screen.indexMap = std::clamp(JoinGameHelper::map, 0, LastMap);
    screen.levelMap = &LevelMapWidget::Build(MapArea(screen.Object()), screen.indexMap);
    AddTopBar(screen.Object(), screen.indexMap);
    AddLivesAndCoins(screen);
    AddRewardedAdButton(screen);
    AddBackButton(screen);
}

}  // namespace chainfall
