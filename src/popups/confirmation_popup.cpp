#include "popups/confirmation_popup.h"

#include "audio/sound_manager.h"
#include "platform/runtime/guard.h"
#include "platform/scene/game_object.h"
#include "platform/ui/graphics.h"
#include "widgets/ui_builder.h"

namespace chainfall {

void ConfirmationPopup::SetInfo(const std::string& primary, const std::string& secondary,
                                std::function<void()> onAccept) {
    if (primaryText) primaryText->Value = primary;
    if (secondaryText) secondaryText->Value = secondary;
    onAcceptAction = std::move(onAccept);
}

void ConfirmationPopup::OnAcceptButtonPressed() {
    platform::Guard("confirmation accept", [this] {
        if (onAcceptAction) onAcceptAction();
    });
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonClick();
}

void ConfirmationPopup::Build(platform::GameObject& root) {
    auto& popup = root.AddComponent<ConfirmationPopup>();
    platform::GameObject& panel = Popup::BuildFrame(root, popup, {900, 760});
    popup.primaryText = &UiBuilder::AddText(panel, "PrimaryText", "", 72, {800, 120}, {0, 250});
    popup.secondaryText = &UiBuilder::AddText(panel, "SecondaryText", "", 52, {800, 300}, {0, 40});
    UiBuilder::AddButton(panel, "AcceptButton", "Yes", {320, 140}, {-190, -260},
                         [&popup] { popup.OnAcceptButtonPressed(); });
    UiBuilder::AddButton(panel, "DeclineButton", "No", {320, 140}, {190, -260},
                         [&popup] { popup.ClickCloseDialog(); });
}

}  // namespace chainfall
