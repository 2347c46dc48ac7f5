/*
 * Encodes pictures as PNG and reads them back with stb_image, a separate decoder, so that an error
 * in the encoder cannot be cancelled by a matching error in its own reader. One test goes through
 * a file with WritePng, the table of pictures goes through memory with EncodePng, and the last
 * test checks the messages for writes that must fail. The decoder is compiled into this file with
 * internal linkage, which keeps its functions from clashing with another copy in the same program.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <vector>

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

// The process id in the name keeps test processes running at the same time from overwriting each
// other's files.
std::filesystem::path TempPath(const std::string& name) {
    return std::filesystem::temp_directory_path() / ("chainfall_" + std::to_string(::getpid()) + "_" + name);
}

TEST(PngWriter, RoundTripKeepsEveryPixelAndAlpha) {
    Bitmap image(5, 3);
    for (int y = 0; y < image.Height; ++y) {
        for (int x = 0; x < image.Width; ++x) {
            uint8_t* p = image.At(x, y);
            // Every channel stays within a byte: the last pixel (4, 2) is 200, 200, 6 with alpha
            // 95. Alpha differs from column to column, so a lost or constant alpha shows.
            p[0] = uint8_t(x * 50), p[1] = uint8_t(y * 100), p[2] = uint8_t(x + y),
            p[3] = uint8_t(255 - x * 40);
        }
    }
    std::filesystem::path path = TempPath("roundtrip.png");
    std::string error;
    ASSERT_TRUE(WritePng(path.string(), image, error)) << error;

    int width = 0, height = 0, channels = 0;
    // Asking for 4 channels makes the decoder return RGBA, here 5 x 3 x 4 = 60 bytes, the layout
    // the comparison below relies on.
    stbi_uc* loaded = stbi_load(path.string().c_str(), &width, &height, &channels, 4);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(width, 5);
    EXPECT_EQ(height, 3);
    EXPECT_TRUE(std::equal(image.Pixels.begin(), image.Pixels.end(), loaded));
    stbi_image_free(loaded);
    std::filesystem::remove(path);
}

// Pictures that call for each of the row filters in turn (flat, left-to-right, top-to-bottom,
// diagonal, blocks, noise, see-through), a single pixel, one row and one column, and one large enough to
// take several compressed chunks: each read back by another decoder gives every byte back.
TEST(PngWriter, EveryKindOfPictureDecodesToTheSamePixels) {
    struct Case {
        const char* name;
        int width, height;
        // A plain function pointer, so the lambdas below cannot capture anything; whatever they
        // need comes in as an argument.
        uint8_t (*channel)(int x, int y, int c, uint32_t noise);
    };
    const Case cases[] = {
        {"flat", 40, 30, [](int, int, int c, uint32_t) { return uint8_t(c == 3 ? 255 : 90 + c); }},
        {"across", 300, 7, [](int x, int, int c, uint32_t) { return uint8_t(x * (c + 1)); }},
        {"down", 9, 260, [](int, int y, int c, uint32_t) { return uint8_t(y * 3 + c); }},
        {"diagonal", 64, 64,
         [](int x, int y, int c, uint32_t) { return uint8_t((x + 2 * y) * (c + 1) / 3); }},
        {"blocks", 90, 90,
         [](int x, int y, int c, uint32_t) { return uint8_t((x / 5 * 37 + y / 7 * 91) * (c + 1)); }},
        {"noise", 33, 17, [](int, int, int, uint32_t n) { return uint8_t(n >> 13); }},
        {"see-through edges", 50, 50,
         [](int x, int y, int c, uint32_t n) {
             const bool inside = (x - 25) * (x - 25) + (y - 25) * (y - 25) < 400;
             // Inside the circle of radius 20 alpha is 255; outside, about a third of the pixels
             // get 0 and the others a noise byte. Colours stay noisy even where alpha is 0, so an
             // encoder that wipes the colour of invisible pixels fails.
             return uint8_t(c == 3 ? (inside ? 255 : n % 3 == 0 ? 0 : n >> 24) : (n >> (c * 8)));
         }},
        {"one pixel", 1, 1, [](int, int, int c, uint32_t) { return uint8_t(200 - c); }},
        {"one row", 513, 1, [](int x, int, int c, uint32_t) { return uint8_t(x ^ c); }},
        {"one column", 1, 513, [](int, int y, int c, uint32_t) { return uint8_t(y ^ c); }},
        {"several chunks", 700, 700, [](int, int, int, uint32_t n) { return uint8_t(n >> 9); }},
    };
    for (const Case& c : cases) {
        Bitmap image(c.width, c.height);
        // The same seed for every picture gives the same bytes on each run, whatever cases come
        // before it.
        uint32_t noise = 12345;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                for (int k = 0; k < 4; ++k) {
                    // Advances once per channel, even for pictures that ignore it; unsigned
                    // overflow simply wraps around.
                    noise = noise * 1664525u + 1013904223u;
                    image.At(x, y)[k] = c.channel(x, y, k, noise);
                }
        const std::vector<uint8_t> png = EncodePng(image.Width, image.Height, image.Pixels.data());
        ASSERT_FALSE(png.empty()) << c.name;
        int width = 0, height = 0, channels = 0;
        stbi_uc* loaded = stbi_load_from_memory(png.data(), int(png.size()), &width, &height, &channels, 4);
        ASSERT_NE(loaded, nullptr) << c.name << ": " << stbi_failure_reason();
        EXPECT_EQ(width, c.width) << c.name;
        EXPECT_EQ(height, c.height) << c.name;
        // The decoder reports the channels stored in the file, not the 4 asked for, so even the
        // wholly opaque pictures must be written with alpha.
        EXPECT_EQ(channels, 4) << c.name;
        EXPECT_TRUE(std::equal(image.Pixels.begin(), image.Pixels.end(), loaded)) << c.name;
        stbi_image_free(loaded);
    }
}

TEST(PngWriter, ReportsWhyItFailed) {
    Bitmap image(2, 2);
    std::string error;
    EXPECT_FALSE(WritePng("/nonexistent-dir/shot.png", image, error));
    EXPECT_NE(error.find("/nonexistent-dir/shot.png"), std::string::npos) << error;

    // A full disk once passed as success with a truncated file.
    if (std::filesystem::exists("/dev/full")) {
        // Cleared so that the message of the previous failure cannot satisfy the next check.
        error.clear();
        // On Linux this device opens normally but refuses every write for lack of space. Buffered
        // output may meet that error only when it is flushed or closed.
        EXPECT_FALSE(WritePng("/dev/full", Bitmap(64, 64), error));
        EXPECT_NE(error.find("/dev/full: cannot write PNG"), std::string::npos) << error;
    }

    error.clear();
    EXPECT_FALSE(WritePng(TempPath("empty.png").string(), Bitmap(), error));
    EXPECT_NE(error.find("nothing to write"), std::string::npos) << error;
}

}  // namespace
}  // namespace chainfall::platform
