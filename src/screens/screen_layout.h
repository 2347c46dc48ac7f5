#pragma once

#include <string>
#include <string_view>

#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"

namespace chainfall::platform {
class Scene;
class Text;
}  // namespace chainfall::platform

namespace chainfall {

class BaseScreen;

// The shape every scene's UI shares: a canvas object "Canvas" whose root rectangle "Screen"
// carries the screen over a full-screen backdrop; popups open under that rectangle.
class ScreenLayout {
public:
    static platform::RectTransform& CreateCanvas(platform::Scene& scene);

    template <class Screen>
    static Screen& Create(platform::Scene& scene) {
        platform::RectTransform& rect = CreateCanvas(scene);
        auto& screen = rect.Object().AddComponent<Screen>();
        screen.rectCanvas = &rect;
        return screen;
    }

    // The screen's painted backdrop in place of the plain colour (which stays without art).
    static void AddBackdrop(BaseScreen& screen, std::string_view sprite);
    // A title across the top of the screen.
    static platform::Text& AddTitle(BaseScreen& screen, const std::string& title);
};

}  // namespace chainfall
