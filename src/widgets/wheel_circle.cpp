/*
 * Spins a wheel by moving its riders round a circle. OnSpin fixes a start and a final angle,
 * Update eases between them over SpinTime, and Finish settles the wheel and calls the callback.
 * Every change of angle goes through SetAngle, which places the attached objects.
 */
#include "widgets/wheel_circle.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "platform/runtime/engine.h"
#include "platform/scene/game_object.h"
#include "platform/services/random.h"
#include "platform/ui/rect_transform.h"

namespace chainfall {

// Starts and ends with no speed or acceleration, and passes the middle at u = 0.5 with exactly
// 0.5.
float WheelCircle::Ease(float u) {
    u = std::clamp(u, 0.f, 1.f);
    return u * u * u * (10 + u * (6 * u - 15));
}

void WheelCircle::Attach(platform::GameObject& child, float degrees, float radius) {
    riders.push_back({&child, degrees, radius});
    SetAngle(angle);
}

// With dir -3 the final angle is 405 * index - 1080 * turns: a rest at 45 * index degrees.
void WheelCircle::OnSpin(int index, int dir, std::function<void()> action) {
    platform::Random* random = platform::Engine::Current().cosmeticRandom;
    const int turns = random ? random->Range(8, 12) : 8;
    _currentLerpRotationTime = 0;
    callBack = std::move(action);
    _startAngle = std::fmod(angle, 360.f);
    _finalAngle = float((360 * turns + dir * index * Step) * dir);
    _isStarted = true;
}

int WheelCircle::SegmentUnderPointer() const {
    // fmod keeps the sign, so 360 is added before rounding: a rest at -270 becomes 90, which is
    // segment 2 at 45 degrees each. The modulo takes a full turn back to segment 0.
    const float rest = std::fmod(angle, 360.f) + 360.f;
    return int(std::lround(rest / Step)) % totalItem;
}

void WheelCircle::Update(float deltaTime) {
    if (!_isStarted) return;
    _currentLerpRotationTime += deltaTime;
    if (_currentLerpRotationTime >= SpinTime) return Finish();
    SetAngle(_startAngle + (_finalAngle - _startAngle) * Ease(_currentLerpRotationTime / SpinTime));
}

void WheelCircle::SetAngle(float degrees) {
    angle = degrees;
    for (const Rider& rider : riders) {
        // Sine for x and cosine for y put 0 degrees at the top, so a rider whose degrees equal the
        // wheel's angle is there.
        const float at = (rider.degrees - angle) * std::numbers::pi_v<float> / 180;
        if (auto* rect = rider.object->GetComponent<platform::RectTransform>())
            rect->SetAnchoredPosition({rider.radius * std::sin(at), rider.radius * std::cos(at)});
    }
}

// The wheel rests exactly on the final angle, kept small so that the next spin starts from it.
void WheelCircle::Finish() {
    _isStarted = false;
    _currentLerpRotationTime = SpinTime;
    _startAngle = std::fmod(_finalAngle, 360.f);
    SetAngle(_startAngle);
    // The callback is taken out before it runs, so it can start another spin without its new
    // callback being lost.
    if (callBack) std::exchange(callBack, {})();
}

}  // namespace chainfall
