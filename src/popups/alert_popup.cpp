/*
 * Builds a message popup with two ways out. Build keeps the label that SetText later writes to and
 * wires both buttons to lambdas that hold a reference to the popup, so they must not outlive it.
 */
#include "popups/alert_popup.h"

#include "art/sprite_names.h"
#include "audio/sound_manager.h"
#include "platform/runtime/guard.h"
#include "platform/scene/game_object.h"
#include "platform/ui/graphics.h"
#include "popups/popup_looks.h"
#include "widgets/ui_builder.h"

namespace chainfall {

void AlertPopup::SetText(const std::string& text) {
    if (textLabel) textLabel->Value = text;
}

// Leaves OnClose alone: the OK button closes without running that callback.
void AlertPopup::OnButtonPressed() {
    OnCloseDialog();
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonClick();
}

void AlertPopup::OnCloseButtonPressed() {
    // The callback runs before the dialog is asked to close, and an unset one is skipped.
    platform::Guard("alert close", [this] {
        if (OnClose) OnClose();
    });
    ClickCloseDialog();
}

void AlertPopup::Build(platform::GameObject& root) {
    auto& popup = root.AddComponent<AlertPopup>();
    constexpr platform::Vec2 size{900, 620};
    platform::GameObject& panel = PopupLooks::BuildPanel(root, popup, size, "Notice");
    popup.textLabel = &PopupLooks::AddLabel(panel, "Text", "", PopupLooks::TextSize, {780, 300}, {0, 40});
    PopupLooks::AddButton(panel, "OnOkButtonPressed", "OK", sprite_names::Button, PopupLooks::HalfButton,
                          {0, -200}, [&popup] { popup.OnButtonPressed(); });
    PopupLooks::AddCloseButton(panel, size, "OnCloseButtonPressed",
                               [&popup] { popup.OnCloseButtonPressed(); });
}

}  // namespace chainfall
