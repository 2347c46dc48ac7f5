#include "widgets/wheel_circle.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/runtime/engine.h"
#include "platform/scene/game_object.h"
#include "platform/services/random.h"

namespace chainfall {

float WheelCircle::Ease(float u) {
    u = std::clamp(u, 0.f, 1.f);
    return u * u * u * (10 + u * (6 * u - 15));
}

// With dir -3 the final angle is 405 * index - 1080 * turns: a rest at 45 * index degrees.
void WheelCircle::OnSpin(int index, int dir, std::function<void()> action) {
    platform::Random* random = platform::Engine::Current().random;
    const int turns = random ? random->Range(8, 12) : 8;
    _currentLerpRotationTime = 0;
    callBack = std::move(action);
    _startAngle = std::fmod(Object().GetTransform().LocalRotation, 360.f);
    _finalAngle = float((360 * turns + dir * index * Step) * dir);
    _isStarted = true;
}

int WheelCircle::SegmentUnderPointer() const {
    const float angle = std::fmod(Object().GetTransform().LocalRotation, 360.f) + 360.f;
    return int(std::lround(angle / Step)) % totalItem;
}

void WheelCircle::Update(float deltaTime) {
    if (!_isStarted) return;
    _currentLerpRotationTime += deltaTime;
    if (_currentLerpRotationTime >= SpinTime) return Finish();
    const float s = Ease(_currentLerpRotationTime / SpinTime);
    Object().GetTransform().LocalRotation = _startAngle + (_finalAngle - _startAngle) * s;
}

// The wheel rests exactly on the final angle, kept small so that the next spin starts from it.
void WheelCircle::Finish() {
    _isStarted = false;
    _currentLerpRotationTime = SpinTime;
    _startAngle = std::fmod(_finalAngle, 360.f);
    Object().GetTransform().LocalRotation = _startAngle;
    if (callBack) std::exchange(callBack, {})();
}

}  // namespace chainfall
