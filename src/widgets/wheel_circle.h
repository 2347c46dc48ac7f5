#pragma once

#include <functional>
#include <vector>

#include "platform/scene/component.h"

namespace chainfall::platform {
class GameObject;
}

namespace chainfall {

// The lucky wheel's disc. A spin turns it 8 to 11 whole turns and settles it, over SpinTime
// seconds with a smooth start and stop, where segment `index` sits under the pointer at the top.
// Segment i sits Step * i degrees clockwise from the top, so a rest angle of Step * i shows it.
//
// The canvas draws no rotated pictures, so the disc's picture is round and stays still while
// what rides on it (the prizes, the pegs of its rim) moves round the centre by the wheel's angle.
class WheelCircle final : public platform::Behaviour {
public:
    static constexpr int totalItem = 8;
    static constexpr int Step = 360 / totalItem;
    static constexpr float SpinTime = 8;

    // `child` of the disc rides on it at `degrees` clockwise from the top and `radius` from the centre.
    void Attach(platform::GameObject& child, float degrees, float radius);
    void OnSpin(int index, int dir, std::function<void()> callBack);
    bool IsSpinning() const { return _isStarted; }
    // Degrees, counter-clockwise: what was at the top has moved this far to the left.
    float Angle() const { return angle; }
    // The segment under the pointer at the wheel's present angle.
    int SegmentUnderPointer() const;
    // The smooth step the wheel follows: 0 at u = 0, 1 at u = 1, flat at both ends.
    static float Ease(float u);

protected:
    void Update(float deltaTime) override;

private:
    struct Rider {
        platform::GameObject* object;
        float degrees, radius;
    };

    void SetAngle(float degrees);
    void Finish();

    bool _isStarted = false;
    float _finalAngle = 0;
    float _startAngle = 0;
    float _currentLerpRotationTime = 0;
    float angle = 0;
    std::function<void()> callBack;
    std::vector<Rider> riders;
};

}  // namespace chainfall
