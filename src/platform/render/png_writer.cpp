#include "platform/render/png_writer.h"

#include <cerrno>
#include <cstring>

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
    errno = 0;
    if (!stbi_write_png(path.c_str(), width, height, 4, rgba, width * 4)) {
        error =
            path + ": cannot write PNG" + (errno ? std::string(": ") + std::strerror(errno) : std::string());
        return false;
    }
    return true;
}

bool WritePng(const std::string& path, const Bitmap& image, std::string& error) {
    if (image.Pixels.size() != size_t(image.Width) * image.Height * 4) {
        error = path + ": image pixel buffer does not match its size";
        return false;
    }
    return WritePng(path, image.Width, image.Height, image.Pixels.data(), error);
}

}  // namespace chainfall::platform
