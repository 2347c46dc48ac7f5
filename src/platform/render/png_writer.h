#pragma once

#include <cstdint>
#include <string>

#include "platform/render/bitmap.h"

namespace chainfall::platform {

// Writes RGBA8 pixels (width * height * 4 bytes, rows top to bottom) as a PNG file.
// On failure returns false and says why in error.
bool WritePng(const std::string& path, int width, int height, const uint8_t* rgba, std::string& error);
bool WritePng(const std::string& path, const Bitmap& image, std::string& error);

}  // namespace chainfall::platform
