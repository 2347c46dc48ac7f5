#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/bitmap.h"

namespace chainfall::platform {

// RGBA8 pixels (width * height * 4 bytes, rows top to bottom) as the bytes of a PNG file: each
// row filtered the way that suits it, then compressed with zlib. Empty when zlib fails.
std::vector<uint8_t> EncodePng(int width, int height, const uint8_t* rgba);

// Writes RGBA8 pixels as a PNG file. On failure returns false and says why in error.
bool WritePng(const std::string& path, int width, int height, const uint8_t* rgba, std::string& error);
bool WritePng(const std::string& path, const Bitmap& image, std::string& error);

}  // namespace chainfall::platform
