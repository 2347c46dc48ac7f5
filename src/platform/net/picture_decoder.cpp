#include "platform/net/picture_decoder.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_NO_HDR
#define STBI_NO_LINEAR
// stb's own bound, far above ours, keeps its size arithmetic safe whatever a header claims.
#define STBI_MAX_DIMENSIONS (1 << 14)
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace chainfall::platform {
namespace {

bool IsPng(std::string_view bytes) {
    return bytes.substr(0, 8) == std::string_view("\x89PNG\r\n\x1a\n", 8);
}

bool IsJpeg(std::string_view bytes) {
    return bytes.size() >= 3 && bytes.substr(0, 3) == "\xFF\xD8\xFF";
}

}  // namespace

bool PictureDecoder::Decode(std::string_view bytes, Bitmap& out, std::string& error) {
    if (!IsPng(bytes) && !IsJpeg(bytes)) {
        error = "not a PNG or JPEG picture";
        return false;
    }
    if (bytes.size() > size_t(INT32_MAX)) {
        error = "the picture is too large";
        return false;
    }
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = int(bytes.size());
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(data, length, &width, &height, &channels)) {
        error = std::string("unreadable picture: ") + stbi_failure_reason();
        return false;
    }
    if (width < 1 || height < 1 || width > MaxSide || height > MaxSide) {
        error = "the picture is " + std::to_string(width) + " x " + std::to_string(height) + ", more than " +
                std::to_string(MaxSide) + " x " + std::to_string(MaxSide);
        return false;
    }
    std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> pixels(
        stbi_load_from_memory(data, length, &width, &height, &channels, 4), &stbi_image_free);
    if (!pixels) {
        error = std::string("unreadable picture: ") + stbi_failure_reason();
        return false;
    }
    Bitmap picture(width, height);
    std::copy_n(pixels.get(), picture.Pixels.size(), picture.Pixels.data());
    out = std::move(picture);
    return true;
}

// Each output pixel averages the box of source pixels under it, weighted by alpha so a
// see-through border does not darken the edge.
Bitmap PictureDecoder::ShrinkToFit(const Bitmap& picture, int side) {
    const int longest = std::max(picture.Width, picture.Height);
    if (longest <= side || side < 1) return picture;
    const int width = std::max(1, picture.Width * side / longest);
    const int height = std::max(1, picture.Height * side / longest);
    Bitmap small(width, height);
    for (int y = 0; y < height; ++y) {
        const int y0 = y * picture.Height / height, y1 = std::max(y0 + 1, (y + 1) * picture.Height / height);
        for (int x = 0; x < width; ++x) {
            const int x0 = x * picture.Width / width, x1 = std::max(x0 + 1, (x + 1) * picture.Width / width);
            double r = 0, g = 0, b = 0, a = 0;
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx) {
                    const uint8_t* p = picture.At(sx, sy);
                    r += p[0] * p[3];
                    g += p[1] * p[3];
                    b += p[2] * p[3];
                    a += p[3];
                }
            const double count = double(x1 - x0) * (y1 - y0);
            uint8_t* q = small.At(x, y);
            q[0] = a > 0 ? uint8_t(r / a + 0.5) : 0;
            q[1] = a > 0 ? uint8_t(g / a + 0.5) : 0;
            q[2] = a > 0 ? uint8_t(b / a + 0.5) : 0;
            q[3] = uint8_t(a / count + 0.5);
        }
    }
    return small;
}

}  // namespace chainfall::platform
