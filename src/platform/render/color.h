/*
 * Colour arithmetic and constructors for the tints that vertices, text and figures carry.
 */
#pragma once

#include <cstdint>

namespace chainfall::platform {

// Linear RGBA in 0..1; tints multiply.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(Color, Color) = default;
    friend Color operator*(Color p, Color q) { return {p.r * q.r, p.g * q.g, p.b * q.b, p.a * q.a}; }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Grey(float v, float a = 1) { return {v, v, v, a}; }
    // Reads hex as 0xRRGGBB and ignores the top byte: 0xFF7F7F gives 1, 0.498, 0.498. Alpha comes
    // only from a.
    static constexpr Color Rgb(uint32_t hex, float a = 1) {
        return {((hex >> 16) & 0xff) / 255.f, ((hex >> 8) & 0xff) / 255.f, (hex & 0xff) / 255.f, a};
    }
};

}  // namespace chainfall::platform
