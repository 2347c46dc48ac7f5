#pragma once

#include <vector>

#include "platform/scene/math.h"
#include "platform/tween/tween.h"
#include "screens/base_screen.h"

namespace chainfall::platform {
class RectTransform;
class Scene;
class ScrollRect;
}  // namespace chainfall::platform

namespace chainfall {

class SelectMapButton;

// Map selection ("SelectMap"): a scrolling strip of islands, one per map of 100 levels, and one
// for the maps still to come. It opens on the player's map; a map entered for the first time is
// scrolled to once. The back key does what its back button does.
class SelectMapScreen final : public BaseScreen {
public:
    static constexpr int Islands = 7;  // the six maps and the one still to come
    static constexpr float IslandSpacing = 400;
    static constexpr float ViewHeight = 1420;
    static constexpr float MoveSeconds = 0.5f;
    static constexpr const char* Music = "MenuBGM";

    platform::ScrollRect* scroll = nullptr;
    platform::RectTransform* tranMaps = nullptr;
    std::vector<SelectMapButton*> maps;
    int currentMap = 0;

    // Scrolls so that the island of `map` is in the middle of the view.
    void MoveToIsland(int map);
    // A map of the game opens its level map; one still to come says so.
    void OnSelectMap(int map);
    void _LoadMap(int map);
    // A map not reached yet: back to the player's own.
    void OnClickMapLock();
    // Loads "Home".
    void OnClickBack();

    // Where the strip stands with the island of `map` in the middle of the view (clamped to its ends).
    static float StripY(int map);
    // The island's place in the strip: the first map at the bottom, the path winding up.
    static platform::Vec2 IslandPosition(int map);
    static float StripHeight() { return Islands * IslandSpacing + 200; }

    // The "SelectMap" scene.
    static void BuildScene(platform::Scene& scene);

protected:
    void Start() override;
    void Update(float deltaTime) override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void PutStrip(float y);

    platform::Tween moving;
};

}  // namespace chainfall
