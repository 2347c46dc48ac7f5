/*
 * Small inline helpers for shaping values and blending colours, with Lighten and Darken built on
 * Mix.
 */
#pragma once

#include <algorithm>

#include "platform/render/color.h"

namespace chainfall::paint {

using platform::Color;

inline float Clamp01(float v) {
    return std::clamp(v, 0.f, 1.f);
}

// The edges must differ, or this divides by zero. SmoothStep(0, 1, 0.25) gives 0.0625 * 2.5, about
// 0.156.
inline float SmoothStep(float edge0, float edge1, float x) {
    float t = Clamp01((x - edge0) / (edge1 - edge0));
    return t * t * (3 - 2 * t);
}

// t is not clamped: outside 0 to 1 the result runs past a or b.
inline Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Towards white or black, keeping alpha.
inline Color Lighten(Color c, float t) {
    return Mix(c, {1, 1, 1, c.a}, t);
}
inline Color Darken(Color c, float t) {
    return Mix(c, {0, 0, 0, c.a}, t);
}
inline Color WithAlpha(Color c, float a) {
    return {c.r, c.g, c.b, a};
}

}  // namespace chainfall::paint
