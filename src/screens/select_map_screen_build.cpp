// How the map screen looks: islands on the sea along a dotted path, each with its name and, as
// the player's progress has it, a padlock, how far into it they are, or its stars.
#include <string>

#include "art/sprite_names.h"
#include "platform/scene/game_object.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "popups/popup_looks.h"
#include "screens/scenes.h"
#include "screens/screen_layout.h"
#include "screens/select_map_button.h"
#include "screens/select_map_screen.h"
#include "widgets/ui_builder.h"

namespace chainfall {

using platform::GameObject;
using platform::Vec2;

namespace {

constexpr Vec2 IslandSize{600, 400};
// Five dots split the gap into six equal parts, so none lands on an island's centre.
constexpr int DotsBetween = 5;

platform::Text& AddOutlined(GameObject& parent, const std::string& name, const std::string& value, float size,
                            Vec2 box, Vec2 at) {
    platform::Text& text = UiBuilder::AddText(parent, name, value, size, box, at);
    text.Outline = true;
    text.OutlineColor = platform::Color::Rgb(0x1E2A48, 0.85f);
    return text;
}

// Joins each island to the next, which makes one gap fewer than there are islands. Positions come
// from IslandPosition, so the path follows any change to the spacing or the winding.
void AddPath(GameObject& strip) {
    for (int map = 0; map + 1 < SelectMapScreen::Islands; ++map) {
        const Vec2 from = SelectMapScreen::IslandPosition(map), to = SelectMapScreen::IslandPosition(map + 1);
        for (int dot = 1; dot <= DotsBetween; ++dot) {
            // Runs from 1/6 to 5/6. Between map 0 at (-170, -1200) and map 1 at (170, -800), the
            // third dot has t = 0.5 and lies at (0, -1000).
            const float t = float(dot) / float(DotsBetween + 1);
            platform::Image& image =
                UiBuilder::AddArt(strip, "PathDot", sprite_names::Particle, {56, 56}, from + (to - from) * t);
            image.color = platform::Color::Rgb(0xFFF6D8, 1.f);
        }
    }
}

// Builds the parts of all three looks for every island and stores them in the button; Refresh then
// picks which of them is visible. The progress is not consulted here.
void AddDecorations(SelectMapButton& button, GameObject& object) {
    button.tranLock = &UiBuilder::AddArt(object, "Lock", sprite_names::Padlock, {170, 170}, {0, 30}).Object();
    GameObject& current =
        UiBuilder::AddArt(object, "Current", sprite_names::LabelPill, {300, 96}, {0, 205}).Object();
    button.tranUnlock = &current;
    // Left empty until ShowCurrent writes the count. As a child of the pill, the text hides and
    // bobs together with it.
    button.txtLevel = &AddOutlined(current, "Level", "", 56, {280, 90}, {0, 4});
    GameObject& stars = object.CreateChild("Stars");
    UiBuilder::AddRect(stars, {360, 140}, {0, 190});
    button.tranStar = &stars;
    button.onStarSprite = UiBuilder::FindSprite(sprite_names::StarOn);
    button.offStarSprite = UiBuilder::FindSprite(sprite_names::StarOff);
    for (size_t i = 0; i < button.imgStars.size(); ++i) {
        // Gives x = -105, 0 and 105 for the three stars; the middle one is also raised by 18.
        const float x = (float(i) - 1) * 105;
        button.imgStars[i] = &UiBuilder::AddArt(stars, "Star" + std::to_string(i + 1), sprite_names::StarOff,
                                                {110, 110}, {x, i == 1 ? 18.f : 0.f});
    }
}

// Creates one clickable island and ties it to the screen. The click passes from the platform
// button to OnClickMap, which chooses between onSelect and onLocked.
void AddIsland(SelectMapScreen& screen, GameObject& strip, int map) {
    // The art and the name go by the number of island sprites, but clicks and the locked look go
    // by MAP_MAX, so the two counts have to agree.
    const bool real = map < int(sprite_names::MapIslands.size());
    platform::Button& button =
        PopupLooks::AddButton(strip, "OnMap" + std::to_string(map + 1), "",
                              real ? sprite_names::MapIslands[size_t(map)] : sprite_names::MapIslandSoon,
                              IslandSize, SelectMapScreen::IslandPosition(map), {});
    GameObject& object = button.Object();
    AddOutlined(object, "Name", real ? "Map " + std::to_string(map + 1) : "Coming soon", 60, {520, 90},
                {0, -150});
    auto& island = object.AddComponent<SelectMapButton>();
    island.map = map;
    island.island = object.GetComponent<platform::Image>();
    AddDecorations(island, object);
    // These callbacks keep references to the screen and the island, so both must live as long as
    // the button can be clicked.
    island.onSelect = [&screen](int chosen) { screen.OnSelectMap(chosen); };
    island.onLocked = [&screen] { screen.OnClickMapLock(); };
    button.AddListener([&island] { island.OnClickMap(); });
    screen.maps.push_back(&island);
    // Comes after the map number and the parts are set: before that, a refresh would judge the
    // island as map 0 and have no parts to show.
    island.Refresh();
}

void AddStrip(SelectMapScreen& screen) {
    GameObject& view = screen.Object().CreateChild("Maps");
    UiBuilder::AddRect(view, {1080, SelectMapScreen::ViewHeight}, {0, 20});
    view.AddComponent<platform::Image>().color =
        platform::Color::Rgb(0x000000, 0.f);  // catches drags between islands
    screen.scroll = &view.AddComponent<platform::ScrollRect>();
    GameObject& strip = view.CreateChild("tranMaps");
    // Uses the same StripHeight as IslandPosition and StripY; a different size here would put the
    // islands and the scroll limits out of step.
    screen.tranMaps = &UiBuilder::AddRect(strip, {1080, SelectMapScreen::StripHeight()}, {});
    screen.scroll->Content = screen.tranMaps;
    AddPath(strip);
    // Ascending order keeps each button's index in screen.maps equal to its map number.
    for (int map = 0; map < SelectMapScreen::Islands; ++map) AddIsland(screen, strip, map);
}

}  // namespace

// The screen component is created first because the later steps attach to it, and AddStrip fills
// in the scroll, tranMaps and maps that its methods use.
void SelectMapScreen::BuildScene(platform::Scene& scene) {
    auto& screen = ScreenLayout::Create<SelectMapScreen>(scene);
    ScreenLayout::AddBackdrop(screen, sprite_names::MapsBackground);
    AddLivesAndCoins(screen);
    AddStrip(screen);
    AddRewardedAdButton(screen);
    PopupLooks::AddButton(screen.Object(), "OnClickBack", "Back", sprite_names::ButtonOrange, {400, 150},
                          {0, -820}, [&screen] { screen.OnClickBack(); });
}

}  // namespace chainfall
