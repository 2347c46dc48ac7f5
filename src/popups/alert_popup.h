#pragma once

#include <functional>
#include <string>

#include "popups/popup.h"

namespace chainfall::platform {
class Text;
}

namespace chainfall {

// A message with an OK button and a close button.
class AlertPopup final : public Popup {
public:
    platform::Text* textLabel = nullptr;
    std::function<void()> OnClose;  // runs when the close button is pressed

    void SetText(const std::string& text);
    void OnButtonPressed();
    void OnCloseButtonPressed();

    // The template of "Popups/AlertPopup".
    static void Build(platform::GameObject& root);
};

}  // namespace chainfall
