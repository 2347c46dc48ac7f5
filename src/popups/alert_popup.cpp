#include "popups/alert_popup.h"

#include "audio/sound_manager.h"
#include "platform/runtime/guard.h"
#include "platform/scene/game_object.h"
#include "platform/ui/graphics.h"
#include "widgets/ui_builder.h"

namespace chainfall {

void AlertPopup::SetText(const std::string& text) {
    if (textLabel) textLabel->Value = text;
}

void AlertPopup::OnButtonPressed() {
    OnCloseDialog();
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonClick();
}

void AlertPopup::OnCloseButtonPressed() {
    platform::Guard("alert close", [this] {
        if (OnClose) OnClose();
    });
    ClickCloseDialog();
}

void AlertPopup::Build(platform::GameObject& root) {
    auto& popup = root.AddComponent<AlertPopup>();
    platform::GameObject& panel = Popup::BuildFrame(root, popup, {900, 620});
    popup.textLabel = &UiBuilder::AddText(panel, "Text", "", 56, {800, 320}, {0, 80});
    UiBuilder::AddButton(panel, "OkButton", "OK", {360, 140}, {0, -200},
                         [&popup] { popup.OnButtonPressed(); });
    UiBuilder::AddButton(panel, "CloseButton", "X", {110, 110}, {395, 255},
                         [&popup] { popup.OnCloseButtonPressed(); });
}

}  // namespace chainfall
