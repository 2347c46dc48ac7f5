#pragma once

#include <functional>

#include "platform/scene/component.h"

namespace chainfall {

// The lucky wheel's disc. A spin turns it 8 to 11 whole turns and settles it, over SpinTime
// seconds with a smooth start and stop, where segment `index` sits under the pointer at the top.
// Segment i is drawn at -Step * i degrees from the top, so a rest angle of Step * i shows it.
class WheelCircle final : public platform::Behaviour {
public:
    static constexpr int totalItem = 8;
    static constexpr int Step = 360 / totalItem;
    static constexpr float SpinTime = 8;

    void OnSpin(int index, int dir, std::function<void()> callBack);
    bool IsSpinning() const { return _isStarted; }
    // The segment under the pointer at the wheel's present angle.
    int SegmentUnderPointer() const;
    // The smooth step the wheel follows: 0 at u = 0, 1 at u = 1, flat at both ends.
    static float Ease(float u);

protected:
    void Update(float deltaTime) override;

private:
    void Finish();

    bool _isStarted = false;
    float _finalAngle = 0;
    float _startAngle = 0;
    float _currentLerpRotationTime = 0;
    std::function<void()> callBack;
};

}  // namespace chainfall
