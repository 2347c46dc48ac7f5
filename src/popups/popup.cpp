/*
 * Gives dialogs their shared life cycle: a show or hide starts a scale tween and an optional fade,
 * and the end of the scale tween calls the matching complete step. OnCloseDialog raises the
 * closing event, then goes through the GameManager when there is one, or straight to OnHide.
 * One-shot callbacks are moved out of their fields before they run, so a callback can set up the
 * next showing. An override has to call the base version to keep this chain going.
 */
#include "popups/popup.h"

#include <string>
#include <utility>

#include "audio/sound_manager.h"
#include "platform/runtime/engine.h"
#include "platform/runtime/guard.h"
#include "platform/scene/game_object.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/graphics.h"
#include "popups/game_manager.h"
#include "widgets/ui_builder.h"

namespace chainfall {

using platform::Engine;
using platform::Vec3;

namespace {

void PlayPopupSound(const std::string& name) {
    if (SoundManager* sound = SoundManager::Instance()) sound->Play(name);
}

}  // namespace

void Popup::OnShow(std::any shownData, std::function<void()> callback) {
    Object().SetActive(true);
    callbackShow = std::move(callback);
    data = std::move(shownData);
    // Comes last, because without a panel the complete step runs inside this call and needs the
    // callback already stored.
    AnimationShow();
}

void Popup::AnimationShow() {
    // A hide left running would finish later and switch off the popup just shown.
    StopAnimation();
    PlayPopupSound("PopupOpen");
    if (!panel) return OnCompleteShow();
    platform::TweenManager& tweens = *Engine::Current().tweens;
    panel->GetTransform().LocalScale = {0, 0, 1};
    scaleTween = tweens.Scale(panel->GetTransform(), Vec3{1, 1, 1}, transitionTime)
                     .SetEase(platform::Ease::OutBack)
                     .OnComplete([this] { OnCompleteShow(); });
    if (canvasGroup) {
        canvasGroup->Alpha = 0;
        fadeTween = tweens.Fade(*canvasGroup, 1, transitionTime);
    }
}

void Popup::OnCompleteShow() {
    // Cleared before it runs: the callback may show this popup again.
    std::function<void()> shown = std::exchange(callbackShow, nullptr);
    platform::Guard(Object().Name + " shown", [&] {
        if (shown) shown();
    });
}

void Popup::OnHide() {
    AnimationHide();
}

void Popup::AnimationHide() {
    StopAnimation();
    PlayPopupSound("PopupClose");
    if (!panel) return OnCompleteHide();
    platform::TweenManager& tweens = *Engine::Current().tweens;
    // Starts from the current scale, so a popup closed half open shrinks from where it is.
    scaleTween = tweens.Scale(panel->GetTransform(), Vec3{0, 0, 1}, transitionTime)
                     .SetEase(platform::Ease::Linear)
                     .OnComplete([this] { OnCompleteHide(); });
    if (canvasGroup) fadeTween = tweens.Fade(*canvasGroup, 0, transitionTime);
}

void Popup::OnCompleteHide() {
    // Hidden before the action runs, so an action that shows this popup again is not undone.
    std::function<void()> closed = std::exchange(OnClosed, nullptr);
    Object().SetActive(false);
    platform::Guard(Object().Name + " closed", [&] {
        if (closed) closed();
    });
}

void Popup::OnCloseDialog() {
    if (OnClosing.HasListeners()) {
        // Taken out first, so a listener hears one closing, and one added during the raise waits
        // for the next.
        platform::GameEvent listeners = std::exchange(OnClosing, platform::GameEvent{});
        listeners.Raise(Object().Name + " closing");
    }
    if (GameManager* manager = GameManager::Instance())
        manager->OnHideDialog(*this);
    else
        OnHide();
}

void Popup::ClickCloseDialog() {
    OnCloseDialog();
    PlayPopupSound("PopupCloseButton");
}

void Popup::SetActionClose(std::function<void()> action) {
    OnClosed = std::move(action);
}

void Popup::StopAnimation() {
    scaleTween.Kill();
    fadeTween.Kill();
}

void Popup::OnDestroy() {
    // The manager keeps hidden popups for reuse, so it has to drop this one before it is gone.
    if (GameManager* manager = GameManager::Existing()) manager->Forget(*this);
}

platform::GameObject& Popup::BuildFrame(platform::GameObject& root, Popup& popup, platform::Vec2 panelSize) {
    UiBuilder::AddStretchedRect(root);
    root.AddComponent<platform::Image>().color = UiColors::Dim();
    // Sits on the root, so the fade covers the dimmed back and the panel, while only the panel
    // scales.
    popup.canvasGroup = &root.AddComponent<platform::CanvasGroup>();
    platform::Image& panel = UiBuilder::AddImage(root, "Panel", panelSize, {}, UiColors::Panel());
    popup.panel = &panel.Object();
    return panel.Object();
}

}  // namespace chainfall
