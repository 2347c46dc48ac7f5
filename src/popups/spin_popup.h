#pragma once

#include <any>
#include <array>
#include <functional>

#include "platform/tween/tween.h"
#include "popups/popup.h"
#include "popups/popup_services.h"
#include "progress/spin_wheel.h"
#include "widgets/reward_slot.h"

namespace chainfall::platform {
class Button;
class CanvasGroup;
}  // namespace chainfall::platform

namespace chainfall {

class CoinsSystem;
class WheelCircle;
struct GameConfiguration;

// The lucky wheel: a spin for SpinPrice coins (too few open the coin shop) or for a watched ad.
// The prize is credited when the spin starts; the wheel then turns for eight seconds with the
// buttons locked and stops with that prize under the pointer.
class SpinPopup final : public Popup {
public:
    static constexpr const char* Path = "Popups/SpinPopup";
    static constexpr int Direction = -3;

    const GameConfiguration* gameConfiguration = nullptr;  // none: the authored configuration
    CoinsSystem* coinsSystem = nullptr;                    // none: the shared one
    WheelCircle* wheel = nullptr;
    std::array<RewardSlot, SpinWheel::Segments> items;
    platform::CanvasGroup* canReward = nullptr;
    RewardSlot itemReward;
    platform::Button* btWatch = nullptr;
    platform::Button* btSpin = nullptr;
    platform::Button* btClose = nullptr;

    void OnShow(std::any data, std::function<void()> callback) override;
    void ParseConfigs();
    void OnClickSpin();
    void OnClickWatch();
    int Index() const { return index; }
    bool IsSpinning() const { return onSpin; }

    static void Build(platform::GameObject& root);

protected:
    void OnDestroy() override;

private:
    const GameConfiguration& Config() const;
    SpinWheel Wheel() const;
    void _Spin();
    void OnWatchVideo(bool watched);
    void OnSpin(int segment);
    void OnFinishSpin();
    void SetButtons(bool interactable);

    int index = 0;
    bool onSpin = false;
    platform::Sequence reveal;
    AliveToken alive;
};

}  // namespace chainfall
