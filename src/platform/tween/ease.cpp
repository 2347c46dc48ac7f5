/*
 * Maps a tween's progress t, from 0 to 1, through an easing curve. EaseByName finds the curve for
 * a name by searching kNames, and ApplyEase computes it, handing the bounce to a helper. The
 * curves start at 0 and end at 1, give or take rounding, but the Back and Elastic ones leave that
 * range on the way.
 */
#include "platform/tween/ease.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace chainfall::platform {
namespace {

constexpr std::pair<std::string_view, Ease> kNames[] = {
    {"Linear", Ease::Linear},         {"InQuad", Ease::InQuad},       {"OutQuad", Ease::OutQuad},
    {"InOutQuad", Ease::InOutQuad},   {"InCubic", Ease::InCubic},     {"OutCubic", Ease::OutCubic},
    {"InOutCubic", Ease::InOutCubic}, {"InSine", Ease::InSine},       {"OutSine", Ease::OutSine},
    {"InOutSine", Ease::InOutSine},   {"InBack", Ease::InBack},       {"OutBack", Ease::OutBack},
    {"InOutBack", Ease::InOutBack},   {"OutBounce", Ease::OutBounce}, {"OutElastic", Ease::OutElastic},
};

// The same float as std::pow(x, 2.f) for every finite x (checked over all of them), without the call.
float Square(float x) {
    return x * x;
}

float OutBounce(float t) {
    const float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) return t -= 1.5f / d, n * t * t + 0.75f;
    if (t < 2.5f / d) return t -= 2.25f / d, n * t * t + 0.9375f;
    return t -= 2.625f / d, n * t * t + 0.984375f;
}

}  // namespace

Ease EaseByName(std::string_view name) {
    for (auto [n, e] : kNames)
        if (n == name) return e;
    return Ease::OutQuad;
}

float ApplyEase(Ease ease, float t) {
    constexpr float pi = std::numbers::pi_v<float>;
    constexpr float c1 = 1.70158f, c2 = c1 * 1.525f, c3 = c1 + 1;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2 * t * t : 1 - Square(-2 * t + 2) / 2;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1 - std::pow(1 - t, 3.f);
        case Ease::InOutCubic:
            return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.f) / 2;
        case Ease::InSine:
            return 1 - std::cos(t * pi / 2);
        case Ease::OutSine:
            return std::sin(t * pi / 2);
        case Ease::InOutSine:
            return -(std::cos(pi * t) - 1) / 2;
        // Dips below 0 first: t = 0.5 gives about -0.09.
        case Ease::InBack:
            return c3 * t * t * t - c1 * t * t;
        case Ease::OutBack:
            return 1 + c3 * std::pow(t - 1, 3.f) + c1 * Square(t - 1);
        case Ease::InOutBack:
            return t < 0.5f ? (Square(2 * t) * ((c2 + 1) * 2 * t - c2)) / 2
                            : (Square(2 * t - 2) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::OutElastic:
            // At t = 1 the formula gives about 1.0005, so the ends are returned as they are.
            if (t <= 0 || t >= 1) return t;
            return std::pow(2.f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * pi / 3)) + 1;
    }
    return t;
}

}  // namespace chainfall::platform
