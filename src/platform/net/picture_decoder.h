#pragma once

#include <string>
#include <string_view>

#include "platform/render/bitmap.h"

namespace chainfall::platform {

// Pictures from a server we do not control: only PNG and JPEG, and no larger than MaxSide on
// either side, measured from the header before a single pixel is decoded.
struct PictureDecoder {
    static constexpr int MaxSide = 1024;

    // RGBA8 into `out`; false with a reason (and `out` untouched) for anything else.
    static bool Decode(std::string_view bytes, Bitmap& out, std::string& error);
    // The picture scaled down (by averaging) to fit a side x side box, keeping its shape; a
    // picture that fits is returned as it is.
    static Bitmap ShrinkToFit(const Bitmap& picture, int side);
};

}  // namespace chainfall::platform
