#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/scene/math.h"

namespace chainfall::platform {
class Button;
class Runtime;
}  // namespace chainfall::platform

namespace chainfall {

struct SimButton {
    std::string Name;
    platform::Button* Button = nullptr;
};

// The buttons `button` can tap now: those of the topmost open dialog, or of the screen when no
// dialog is open; active and interactable, in hierarchy order. Named by the handler rule
// (button_names.h), except a coin pack of the shop ("pack-N" in shop order) and the one button
// of a widget (named after the widget: "BuyCoinsWidget" gives "buy-coins"). A name that two
// buttons share stands for the first. Buttons not named after a handler are left out.
std::vector<SimButton> SimButtons(platform::Runtime& runtime);
std::vector<std::string> SimButtonNames(const std::vector<SimButton>& buttons);

// Where a finger lands on the button: its centre in screen pixels; none without a canvas.
std::optional<platform::Vec2> ButtonScreenPoint(const platform::Button& button);

// True when a touch at `point` would reach `button` (nothing drawn over it takes the touch).
bool TouchReaches(platform::Runtime& runtime, const platform::Button& button, platform::Vec2 point);

// The open dialogs' paths, bottom to top ("Popups/WinPopup").
std::vector<std::string> SimDialogs();

}  // namespace chainfall
