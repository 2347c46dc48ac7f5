/*
 * Shows a question and stores what a yes should do. SetInfo fills the two texts and replaces the
 * stored action, which OnAcceptButtonPressed runs without closing the popup; the No button goes
 * straight to ClickCloseDialog.
 */
#include "popups/confirmation_popup.h"

#include "art/sprite_names.h"
#include "audio/sound_manager.h"
#include "platform/runtime/guard.h"
#include "platform/scene/game_object.h"
#include "platform/ui/graphics.h"
#include "popups/popup_looks.h"
#include "widgets/ui_builder.h"

namespace chainfall {

void ConfirmationPopup::SetInfo(const std::string& primary, const std::string& secondary,
                                std::function<void()> onAccept) {
    if (primaryText) primaryText->Value = primary;
    if (secondaryText) secondaryText->Value = secondary;
    // An empty action is allowed: accepting then just plays the click.
    onAcceptAction = std::move(onAccept);
}

void ConfirmationPopup::OnAcceptButtonPressed() {
    // The action stays stored after it runs, so a second press runs it again while the popup is
    // open.
    platform::Guard("confirmation accept", [this] {
        if (onAcceptAction) onAcceptAction();
    });
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonClick();
}

void ConfirmationPopup::Build(platform::GameObject& root) {
    auto& popup = root.AddComponent<ConfirmationPopup>();
    constexpr platform::Vec2 size{900, 760};
    // The title starts empty, but the panel must still have a Ribbon with a Title, since the
    // lookup below follows both without a null check.
    platform::GameObject& panel = PopupLooks::BuildPanel(root, popup, size, "");
    // The ribbon's title is the primary text, set with the question.
    popup.primaryText = panel.FindChild("Ribbon")->FindChild("Title")->GetComponent<platform::Text>();
    popup.secondaryText =
        &PopupLooks::AddLabel(panel, "SecondaryText", "", PopupLooks::TextSize, {780, 300}, {0, 40});
    PopupLooks::AddButton(panel, "OnAcceptButtonPressed", "Yes", sprite_names::Button, PopupLooks::HalfButton,
                          {-200, -240}, [&popup] { popup.OnAcceptButtonPressed(); });
    PopupLooks::AddButton(panel, "ClickCloseDialog", "No", sprite_names::ButtonOrange, PopupLooks::HalfButton,
                          {200, -240}, [&popup] { popup.ClickCloseDialog(); });
}

}  // namespace chainfall
