#pragma once

#include <any>
#include <functional>

#include "platform/tween/tween.h"
#include "popups/popup.h"

namespace chainfall::platform {
class Animator;
class GameObject;
}  // namespace chainfall::platform

namespace chainfall {

// Offers to skip the rest of the award sequence. One tap only: the panel slides away and then
// the screen skips, once. Hidden by someone else while sliding, it skips nothing: the sequence
// has ended on its own.
class SkipCompletePopup final : public Popup {
public:
    static constexpr const char* Path = "Popups/SkipCompletePopup";
    static constexpr float SlideX = 3000;  // local x the panel leaves to
    static constexpr float SlideTime = 0.8f;

    platform::Animator* anim = nullptr;
    bool onSkip = false;

    void OnShow(std::any data, std::function<void()> callback) override;
    void OnHide() override;
    void OnClickSkip();

    // The template of "Popups/SkipCompletePopup".
    static void Build(platform::GameObject& root);

protected:
    void OnDestroy() override;

private:
    void Skipped();

    platform::Tween slide;
};

}  // namespace chainfall
