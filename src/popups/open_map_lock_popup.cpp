/*
 * Tells the player that new maps need an update and sends them to the store page. Build wires one
 * button to OnClickUpdate and the other to Popup's own close path; showing and hiding are
 * inherited unchanged.
 */
#include "popups/open_map_lock_popup.h"

#include "art/sprite_names.h"
#include "platform/scene/game_object.h"
#include "popups/popup_looks.h"
#include "popups/popup_services.h"
#include "progress/store_page.h"

namespace chainfall {

namespace {

constexpr platform::Vec2 PanelSize{900, 860};

}  // namespace

void OpenMapLockPopup::OnClickUpdate() {
    PopupServices::PlayButtonClick();
    // Only opens the page; closing the popup is left to the close button.
    StorePage::Open();
}

void OpenMapLockPopup::Build(platform::GameObject& root) {
    auto& popup = root.AddComponent<OpenMapLockPopup>();
    platform::GameObject& panel = PopupLooks::BuildPanel(root, popup, PanelSize, "Coming soon");
    PopupLooks::AddArt(panel, "Lock", sprite_names::Padlock, {200, 200}, {0, 190});
    PopupLooks::AddLabel(panel, "Text", "New maps are on their way. Update the game to play them!",
                         PopupLooks::TextSize, {780, 220}, {0, -20});
    PopupLooks::AddButton(panel, "OnClickUpdate", "Update", sprite_names::Button, PopupLooks::WideButton,
                          {0, -260}, [&popup] { popup.OnClickUpdate(); });
    PopupLooks::AddCloseButton(panel, PanelSize, "ClickCloseDialog", [&popup] { popup.ClickCloseDialog(); });
}

}  // namespace chainfall
