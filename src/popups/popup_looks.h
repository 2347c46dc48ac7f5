#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/scene/math.h"

namespace chainfall::platform {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class Text;
struct Sprite;
}  // namespace chainfall::platform

namespace chainfall {

class Popup;

// How the popups of a level are drawn: the cream panel with a ribbon title, dark text and the
// glossy buttons. Positions and sizes are canvas units from the parent's centre.
struct PopupLooks {
    static constexpr float TitleSize = 80;
    static constexpr float TextSize = 54;
    static constexpr float ButtonTextSize = 60;
    static constexpr platform::Vec2 WideButton{560, 180};
    static constexpr platform::Vec2 HalfButton{380, 170};
    static constexpr platform::Vec2 CloseButton{130, 130};

    static const platform::Sprite* FindSprite(std::string_view name);
    // The shared frame with the painted panel and `title` on a ribbon over its top edge.
    static platform::GameObject& BuildPanel(platform::GameObject& root, Popup& popup, platform::Vec2 size,
                                            const std::string& title);
    static platform::Text& AddLabel(platform::GameObject& parent, const std::string& name,
                                    const std::string& value, float fontSize, platform::Vec2 size,
                                    platform::Vec2 position);
    // A picture that lets touches through.
    static platform::Image& AddArt(platform::GameObject& parent, const std::string& name,
                                   std::string_view sprite, platform::Vec2 size, platform::Vec2 position);
    // A painted button with a white outlined label; its object is named after its handler.
    static platform::Button& AddButton(platform::GameObject& parent, const std::string& handler,
                                       const std::string& label, std::string_view sprite, platform::Vec2 size,
                                       platform::Vec2 position, std::function<void()> onClick);
    // The round "X" at the panel's top right corner.
    static platform::Button& AddCloseButton(platform::GameObject& panel, platform::Vec2 panelSize,
                                            const std::string& handler, std::function<void()> onClick);
    // A button's label, to change its text later.
    static platform::Text& LabelOf(platform::Button& button);
    // An empty child with a rectangle and a canvas group, for a set of buttons shown together.
    static platform::CanvasGroup& AddGroup(platform::GameObject& parent, const std::string& name,
                                           platform::Vec2 size, platform::Vec2 position);
};

}  // namespace chainfall
