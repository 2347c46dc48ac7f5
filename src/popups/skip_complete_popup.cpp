/*
 * Shows a lone Skip button that lets the player cut the award sequence short. A tap stops the
 * pulse, slides the panel sideways and, when the slide ends, tells the level-end actions and
 * closes the popup. The slide's callback holds a pointer to this popup, so the tween is killed on
 * show, hide and destroy.
 */
#include "popups/skip_complete_popup.h"

#include <utility>

#include "art/sprite_names.h"
#include "platform/runtime/engine.h"
#include "platform/scene/animator.h"
#include "platform/scene/game_object.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/graphics.h"
#include "popups/level_end_actions.h"
#include "popups/popup_looks.h"
#include "popups/popup_services.h"

namespace chainfall {

using platform::Vec3;

namespace {

constexpr const char* IdleClip = "Idle";  // a slow pulse that invites the tap

}  // namespace

void SkipCompletePopup::OnShow(std::any shownData, std::function<void()> callback) {
    // An earlier skip leaves the panel at SlideX. The tween is killed first, or it could move the
    // panel again after x is put back to 0.
    slide.Kill();
    if (panel) panel->GetTransform().LocalPosition.x = 0;
    Popup::OnShow(std::move(shownData), std::move(callback));
    onSkip = false;
    if (anim) anim->SetTrigger(IdleClip);
}

void SkipCompletePopup::OnHide() {
    slide.Kill();
    Popup::OnHide();
}

void SkipCompletePopup::OnDestroy() {
    slide.Kill();
    Popup::OnDestroy();
}

void SkipCompletePopup::OnClickSkip() {
    if (onSkip) return;
    onSkip = true;
    if (anim) {
        anim->Stop();
        // The pulse can be stopped anywhere between scale 1 and 1.06, so the size is put back
        // before the slide.
        anim->Object().GetTransform().LocalScale = {1, 1, 1};
    }
    PopupServices::PlayButtonClick();
    platform::TweenManager* tweens = platform::Engine::Current().tweens;
    // With nothing to animate, the skip takes effect at once.
    if (!panel || !tweens) return Skipped();
    // The copy keeps y and z, so the panel stays at its height and moves along x only.
    Vec3 to = panel->GetTransform().LocalPosition;
    to.x = SlideX;
    slide = tweens->MoveLocal(panel->GetTransform(), to, SlideTime)
                .SetEase(platform::Ease::InBack)
                .OnComplete([this] { Skipped(); });
}

void SkipCompletePopup::Skipped() {
    if (LevelEndActions* actions = CurrentLevelEndActions()) actions->OnSkipCompleteGame();
    OnCloseDialog();
}

// A small panel low on the screen over an undimmed board: the award sequence stays in view.
void SkipCompletePopup::Build(platform::GameObject& root) {
    auto& popup = root.AddComponent<SkipCompletePopup>();
    platform::GameObject& panel = Popup::BuildFrame(root, popup, {520, 200});
    root.GetComponent<platform::Image>()->color = platform::Color{0, 0, 0, 0};
    panel.GetTransform().LocalPosition = {0, -700, 0};
    // The frame's own picture is made transparent, leaving just the button in view.
    panel.GetComponent<platform::Image>()->color = platform::Color{0, 0, 0, 0};
    platform::Button& skip = PopupLooks::AddButton(panel, "OnClickSkip", "Skip", sprite_names::ButtonOrange,
                                                   {480, 180}, {0, 0}, [&popup] { popup.OnClickSkip(); });
    PopupLooks::LabelOf(skip).FontSize = 72;
    popup.anim = &skip.Object().AddComponent<platform::Animator>();
    popup.anim->SetClip(IdleClip, [](platform::GameObject& o, platform::TweenManager& tweens) {
        // Each start begins from scale 1, then grows to 1.06 in 0.5 seconds and shrinks back in
        // another 0.5, over and over until stopped.
        o.GetTransform().LocalScale = {1, 1, 1};
        return tweens.Scale(o.GetTransform(), {1.06f, 1.06f, 1}, 0.5f)
            .SetEase(platform::Ease::InOutSine)
            .SetLoops(-1, platform::LoopType::Yoyo);
    });
}

}  // namespace chainfall
