/*
 * Shows a short notice and takes it away by timer. OnShow starts a delay that ends in
 * OnCloseDialog; hiding or destroying the popup kills it, so at most one close is pending.
 */
#include "popups/end_game_award_popup.h"

#include <utility>

#include "art/sprite_names.h"
#include "platform/runtime/engine.h"
#include "platform/scene/game_object.h"
#include "platform/tween/tween_manager.h"
#include "popups/popup_looks.h"

namespace chainfall {

void EndGameAwardPopup::OnShow(std::any shownData, std::function<void()> callback) {
    Popup::OnShow(std::move(shownData), std::move(callback));
    // Shown again while still open, the popup gets the full delay anew instead of closing on the
    // old one.
    closeSequence.Kill();
    if (platform::TweenManager* tweens = platform::Engine::Current().tweens)
        closeSequence = tweens->Delay(CloseDelay, [this] { OnCloseDialog(); });
}

// Closed early by someone else: the pending close must not hide a later showing.
void EndGameAwardPopup::OnHide() {
    closeSequence.Kill();
    Popup::OnHide();
}

void EndGameAwardPopup::OnDestroy() {
    // The delayed call uses this popup, so it must not outlive it.
    closeSequence.Kill();
    Popup::OnDestroy();
}

void EndGameAwardPopup::Build(platform::GameObject& root) {
    auto& popup = root.AddComponent<EndGameAwardPopup>();
    platform::GameObject& panel = PopupLooks::BuildPanel(root, popup, {900, 560}, "Well Done!");
    PopupLooks::AddArt(panel, "Star", sprite_names::StarOn, {190, 190}, {0, 60});
    PopupLooks::AddLabel(panel, "Text", "Moves left become boosters!", PopupLooks::TextSize, {820, 90},
                         {0, -130});
}

}  // namespace chainfall
