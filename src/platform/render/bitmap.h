#pragma once

#include <cstdint>
#include <vector>

namespace chainfall::platform {

// An RGBA8 picture, rows top to bottom, straight (not premultiplied) alpha.
struct Bitmap {
    int Width = 0;
    int Height = 0;
    std::vector<uint8_t> Pixels;  // Width * Height * 4 bytes

    Bitmap() = default;
    Bitmap(int width, int height) : Width(width), Height(height), Pixels(size_t(width) * height * 4, 0) {}

    uint8_t* At(int x, int y) { return Pixels.data() + (size_t(y) * Width + x) * 4; }
    const uint8_t* At(int x, int y) const { return Pixels.data() + (size_t(y) * Width + x) * 4; }
};

}  // namespace chainfall::platform
