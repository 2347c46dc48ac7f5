#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/render/color.h"
#include "platform/scene/math.h"

namespace chainfall::platform {
class Button;
class Canvas;
class GameObject;
class Image;
class RectTransform;
class Text;
struct Sprite;
}  // namespace chainfall::platform

namespace chainfall {

// Building blocks for the UI trees that screens and popups make in code. Positions and sizes
// are canvas units of the 1080 x 1920 reference canvas, relative to the parent's centre.
class UiBuilder {
public:
    // A screen-space canvas on `object`, with a root rectangle "Screen" filling it.
    static platform::RectTransform& MakeCanvas(platform::GameObject& object, int sortingOrder);
    static platform::RectTransform& AddRect(platform::GameObject& object, platform::Vec2 size,
                                            platform::Vec2 position = {});
    static platform::RectTransform& AddStretchedRect(platform::GameObject& object);
    // A child filled with a colour; it takes touches, so what lies under it does not.
    static platform::Image& AddImage(platform::GameObject& parent, const std::string& name,
                                     platform::Vec2 size, platform::Vec2 position, platform::Color color);
    // A picture of the game's art by name; null when the art has none (or there is no art).
    static const platform::Sprite* FindSprite(std::string_view name);
    // A child showing the picture `sprite`; it lets touches through.
    static platform::Image& AddArt(platform::GameObject& parent, const std::string& name,
                                   std::string_view sprite, platform::Vec2 size, platform::Vec2 position);
    static platform::Image& AddFullScreenImage(platform::GameObject& parent, const std::string& name,
                                               platform::Color color);
    static platform::Text& AddText(platform::GameObject& parent, const std::string& name,
                                   const std::string& value, float fontSize, platform::Vec2 size,
                                   platform::Vec2 position);
    // A coloured button with a centred label.
    static platform::Button& AddButton(platform::GameObject& parent, const std::string& name,
                                       const std::string& label, platform::Vec2 size, platform::Vec2 position,
                                       std::function<void()> onClick);
};

// The game's UI colours.
struct UiColors {
    static platform::Color Dim() { return platform::Color::Rgb(0x000000, 0.6f); }
    static platform::Color Panel() { return platform::Color::Rgb(0x3b2a6b); }
    static platform::Color Button() { return platform::Color::Rgb(0xf2a53a); }
    static platform::Color ScreenBack() { return platform::Color::Rgb(0x1d1640); }
    static platform::Color Cover() { return platform::Color::Rgb(0x000000, 0.f); }
};

}  // namespace chainfall
