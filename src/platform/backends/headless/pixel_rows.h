#pragma once

#include <cstdint>

namespace chainfall::platform::raster {

// Pixels are RGBA8 in memory, read as one little-endian word: red in the low byte.
using Pixel = uint32_t;

// Row kernels of the software renderer, eight pixels at a time where the processor allows.

// destination[i] = source[i] over destination[i] (straight alpha).
void BlendRow(Pixel* destination, const Pixel* source, int count);
// out[i] = source[i] with each channel scaled by the tint's.
void ModulateRow(Pixel* out, const Pixel* source, Pixel tint, int count);
// destination[i] = color over destination[i].
void BlendColorRow(Pixel* destination, Pixel color, int count);

// Straight-alpha "over": the source weighted by its alpha, the destination by the rest.
inline Pixel Over(Pixel source, Pixel destination, uint32_t alpha) {
    const uint32_t rest = 255 - alpha;
    uint32_t redBlue = (source & 0xFF00FFu) * alpha + (destination & 0xFF00FFu) * rest;
    // The alpha lane takes the full source weight: coverage adds up as with any straight blend.
    uint32_t greenAlpha =
        (((source >> 8) & 0xFFu) | 0xFF0000u) * alpha + ((destination >> 8) & 0xFF00FFu) * rest;
    // Both lanes of each word divided by 255, rounded: x + 128, then (x + x / 256) / 256.
    redBlue += 0x800080u;
    greenAlpha += 0x800080u;
    redBlue = ((redBlue + ((redBlue >> 8) & 0xFF00FFu)) >> 8) & 0xFF00FFu;
    greenAlpha = ((greenAlpha + ((greenAlpha >> 8) & 0xFF00FFu)) >> 8) & 0xFF00FFu;
    return redBlue | (greenAlpha << 8);
}

// destination = source over destination, by the source's own alpha.
inline void Put(Pixel& destination, Pixel source) {
    destination = Over(source, destination, source >> 24);
}

// Each channel of the texel scaled by the tint's.
Pixel Modulate(Pixel texel, Pixel tint);

}  // namespace chainfall::platform::raster
