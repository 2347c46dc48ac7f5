#pragma once

#include <functional>
#include <string>

#include "popups/popup.h"

namespace chainfall::platform {
class Text;
}

namespace chainfall {

// A question with accept and decline. Accepting runs the stored action and leaves the popup
// open: the action decides what follows. Declining is the ordinary close.
class ConfirmationPopup final : public Popup {
public:
    platform::Text* primaryText = nullptr;
    platform::Text* secondaryText = nullptr;
    std::function<void()> onAcceptAction;

    void SetInfo(const std::string& primary, const std::string& secondary, std::function<void()> onAccept);
    void OnAcceptButtonPressed();

    // The template of "Popups/ConfirmationPopup".
    static void Build(platform::GameObject& root);
};

}  // namespace chainfall
