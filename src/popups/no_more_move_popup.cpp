#include "popups/no_more_move_popup.h"

#include <utility>

#include "art/sprite_names.h"
#include "board/level_session.h"
#include "platform/ecs/world.h"
#include "platform/runtime/engine.h"
#include "platform/scene/game_object.h"
#include "platform/tween/tween_manager.h"
#include "popups/popup_looks.h"
#include "widgets/ui_builder.h"

namespace chainfall {

void NoMoreMovePopup::OnShow(std::any shownData, std::function<void()> callback) {
    Popup::OnShow(std::move(shownData), std::move(callback));
    closeSequence.Kill();
    if (platform::TweenManager* tweens = platform::Engine::Current().tweens)
        closeSequence = tweens->Delay(CloseDelay, [this] { OnCloseDialog(); });
}

// Closed early by someone else: the pending close must not hide a later showing.
void NoMoreMovePopup::OnHide() {
    closeSequence.Kill();
    Popup::OnHide();
}

// Its closing opens the board again; a chain started then would be cut up by the shuffle.
void NoMoreMovePopup::OnCompleteHide() {
    Popup::OnCompleteHide();
    LevelSession* session = LevelSession::Current();
    if (session && session->Turn.IsSwapping) session->Turn.InputLocked = true;
}

void NoMoreMovePopup::OnDestroy() {
    closeSequence.Kill();
    Popup::OnDestroy();
}

void NoMoreMovePopup::Build(platform::GameObject& root) {
    auto& popup = root.AddComponent<NoMoreMovePopup>();
    platform::GameObject& panel = PopupLooks::BuildPanel(root, popup, {900, 460}, "No more moves");
    PopupLooks::AddLabel(panel, "Text", "Shuffling the board...", PopupLooks::TextSize, {820, 100}, {0, -30});
}

}  // namespace chainfall
