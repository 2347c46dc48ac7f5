#pragma once

#include <string_view>

namespace chainfall::platform {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InOutBack,
    OutBounce,
    OutElastic,
};

// Unknown names fall back to OutQuad, the default ease of every tween.
Ease EaseByName(std::string_view name);
float ApplyEase(Ease ease, float t);

}  // namespace chainfall::platform
