#pragma once

#include <any>
#include <functional>

#include "platform/scene/component.h"
#include "platform/scene/game_event.h"
#include "platform/scene/math.h"
#include "platform/tween/tween.h"

namespace chainfall::platform {
class CanvasGroup;
class GameObject;
}  // namespace chainfall::platform

namespace chainfall {

// A dialog over the current screen. The dialog manager creates it from its template, shows it
// (the panel scales in with the group fading in) and hides it again (scale and fade out, then the
// object goes inactive and waits in the manager for reuse within the scene). The show callback
// and the on-closed action each run at most once per setting.
class Popup : public platform::Behaviour {
public:
    platform::CanvasGroup* canvasGroup = nullptr;  // optional
    std::any data;
    platform::GameObject* panel = nullptr;  // the part that scales
    float transitionTime = 0.2f;
    platform::GameEvent OnClosing;       // once, when closed through OnCloseDialog
    std::function<void()> OnClosed;      // once, when the hide animation has finished
    std::function<void()> callbackShow;  // once, when the show animation has finished

    virtual void OnShow(std::any data, std::function<void()> callback);
    virtual void AnimationShow();
    virtual void OnCompleteShow();
    virtual void OnHide();
    virtual void AnimationHide();
    virtual void OnCompleteHide();
    virtual void OnCloseDialog();
    virtual void ClickCloseDialog();
    // What runs once the popup has finished closing (replaces an earlier one).
    virtual void SetActionClose(std::function<void()> action);

    // The frame every popup template shares: a dimmed full-screen back that takes the touches
    // meant for what lies below, a canvas group, and a centred panel of `panelSize`.
    static platform::GameObject& BuildFrame(platform::GameObject& root, Popup& popup,
                                            platform::Vec2 panelSize);

protected:
    void OnDestroy() override;

private:
    void StopAnimation();

    platform::Tween scaleTween;
    platform::Tween fadeTween;
};

}  // namespace chainfall
