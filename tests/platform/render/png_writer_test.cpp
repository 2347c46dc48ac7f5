#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#pragma GCC diagnostic pop

#include "platform/render/png_writer.h"

namespace chainfall::platform {
namespace {

std::filesystem::path TempPath(const std::string& name) {
    return std::filesystem::temp_directory_path() / ("chainfall_" + std::to_string(::getpid()) + "_" + name);
}

TEST(PngWriter, RoundTripKeepsEveryPixelAndAlpha) {
    Bitmap image(5, 3);
    for (int y = 0; y < image.Height; ++y) {
        for (int x = 0; x < image.Width; ++x) {
            uint8_t* p = image.At(x, y);
            p[0] = uint8_t(x * 50), p[1] = uint8_t(y * 100), p[2] = uint8_t(x + y),
            p[3] = uint8_t(255 - x * 40);
        }
    }
    std::filesystem::path path = TempPath("roundtrip.png");
    std::string error;
    ASSERT_TRUE(WritePng(path.string(), image, error)) << error;

    int width = 0, height = 0, channels = 0;
    stbi_uc* loaded = stbi_load(path.string().c_str(), &width, &height, &channels, 4);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(width, 5);
    EXPECT_EQ(height, 3);
    EXPECT_TRUE(std::equal(image.Pixels.begin(), image.Pixels.end(), loaded));
    stbi_image_free(loaded);
    std::filesystem::remove(path);
}

TEST(PngWriter, ReportsWhyItFailed) {
    Bitmap image(2, 2);
    std::string error;
    EXPECT_FALSE(WritePng("/nonexistent-dir/shot.png", image, error));
    EXPECT_NE(error.find("/nonexistent-dir/shot.png"), std::string::npos) << error;

    // A full disk once passed as success with a truncated file.
    if (std::filesystem::exists("/dev/full")) {
        error.clear();
        EXPECT_FALSE(WritePng("/dev/full", Bitmap(64, 64), error));
        EXPECT_NE(error.find("/dev/full: cannot write PNG"), std::string::npos) << error;
    }

    error.clear();
    EXPECT_FALSE(WritePng(TempPath("empty.png").string(), Bitmap(), error));
    EXPECT_NE(error.find("nothing to write"), std::string::npos) << error;
}

}  // namespace
}  // namespace chainfall::platform
