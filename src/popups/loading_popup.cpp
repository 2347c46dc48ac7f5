/*
 * Makes a card from the shared popup frame with one fixed "Loading..." text; showing and hiding
 * come entirely from Popup.
 */
#include "popups/loading_popup.h"

#include "platform/scene/game_object.h"
#include "widgets/ui_builder.h"

namespace chainfall {

void LoadingPopup::Build(platform::GameObject& root) {
    auto& popup = root.AddComponent<LoadingPopup>();
    platform::GameObject& panel = Popup::BuildFrame(root, popup, {700, 300});
    UiBuilder::AddText(panel, "Text", "Loading...", 64, {600, 200}, {});
}

}  // namespace chainfall
