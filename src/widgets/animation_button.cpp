/*
 * Drives a button's scale through two animator clips, "Pressed" and "Idle", which Awake registers
 * and the pointer handlers trigger. The handlers do nothing until an animator is set.
 */
#include "widgets/animation_button.h"

#include "platform/scene/animator.h"
#include "platform/scene/game_object.h"
#include "platform/tween/tween_manager.h"

namespace chainfall {
namespace {

// The clip keeps its own copies of scale and easing and builds a new tween each time it is run.
platform::Animator::Clip ScaleClip(float scale, platform::Ease ease) {
    return [scale, ease](platform::GameObject& object, platform::TweenManager& tweens) {
        return tweens.Scale(object.GetTransform(), {scale, scale, 1}, AnimationButton::PressTime)
            .SetEase(ease);
    };
}

}  // namespace

void AnimationButton::Awake() {
    // An animator assigned beforehand is kept as it is, and no clips are added to it.
    if (anim) return;
    anim = Object().GetComponent<platform::Animator>();
    if (!anim) anim = &Object().AddComponent<platform::Animator>();
    anim->SetClip("Pressed", ScaleClip(PressedScale, platform::Ease::OutQuad));
    anim->SetClip("Idle", ScaleClip(1, platform::Ease::OutBack));
}

void AnimationButton::OnEnable() {
    if (anim) anim->SetEnabled(true);
}

void AnimationButton::OnDisable() {
    if (!anim) return;
    anim->SetEnabled(false);
    GetTransform().LocalScale = {1, 1, 1};  // a button hidden mid-press comes back at rest
}

void AnimationButton::OnPressButton() {
    if (!anim) return;
    anim->SetEnabled(true);
    anim->SetTrigger("Pressed");
}

void AnimationButton::OnPointerUp() {
    if (anim) anim->SetTrigger("Idle");
}

}  // namespace chainfall
