#include "popups/no_more_move_popup.h"

#include <utility>

#include "board/level_session.h"
#include "platform/ecs/world.h"
#include "platform/runtime/engine.h"
#include "platform/scene/game_object.h"
#include "platform/tween/tween_manager.h"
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
    platform::GameObject& panel = Popup::BuildFrame(root, popup, {900, 460});
    UiBuilder::AddText(panel, "Title", "No more moves", 76, {820, 120}, {0, 70});
    UiBuilder::AddText(panel, "Text", "Shuffling the board...", 52, {820, 100}, {0, -80});
}

}  // namespace chainfall
