#include "platform/render/png_writer.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace chainfall::platform {

bool WritePng(const std::string& path, int width, int height, const uint8_t* rgba, std::string& error) {
    if (width <= 0 || height <= 0 || !rgba) {
        error = path + ": nothing to write (image is " + std::to_string(width) + "x" +
                std::to_string(height) + ")";
        return false;
    }
    int length = 0;
    std::unique_ptr<unsigned char, decltype(&std::free)> png(
        stbi_write_png_to_mem(rgba, width * 4, width, height, 4, &length), &std::free);
    if (!png) {
        error = path + ": cannot encode PNG";
        return false;
    }
    // Every step is checked: a full disk fails the write or the close, not the open.
    errno = 0;
    std::FILE* out = std::fopen(path.c_str(), "wb");
    bool ok = out && std::fwrite(png.get(), 1, size_t(length), out) == size_t(length);
    if (out) ok = std::fclose(out) == 0 && ok;
    if (!ok) {
        error =
            path + ": cannot write PNG" + (errno ? std::string(": ") + std::strerror(errno) : std::string());
    }
    return ok;
}

bool WritePng(const std::string& path, const Bitmap& image, std::string& error) {
    if (image.Pixels.size() != size_t(image.Width) * image.Height * 4) {
        error = path + ": image pixel buffer does not match its size";
        return false;
    }
    return WritePng(path, image.Width, image.Height, image.Pixels.data(), error);
}

}  // namespace chainfall::platform
