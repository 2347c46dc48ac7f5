/*
 * Pictures are drawn in memory, encoded with stb_image_write and handed to PictureDecoder::Decode,
 * so each case knows which size and colours should come back or why it is refused. Broken input is
 * made by cutting or patching freshly encoded bytes, or read from fixture files. The refusal cases
 * share one loop that starts from a small marked bitmap and checks both the message and that the
 * bitmap kept its content. ShrinkToFit is tested on its own with a drawn picture and needs no
 * encoding.
 */
#include "platform/net/picture_decoder.h"

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <fstream>
#include <iterator>
#include <string>

namespace chainfall::platform {
namespace {

// stb_image_write may call this several times for one picture, so each piece is appended to the
// string behind context rather than replacing it.
void Append(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), size_t(size));
}

// Pixels are four bytes each, in the order red, green, blue, alpha. Alpha is opaque unless the
// caller says otherwise.
Bitmap Filled(int width, int height, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    Bitmap picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* p = picture.At(x, y);
            p[0] = r, p[1] = g, p[2] = b, p[3] = a;
        }
    return picture;
}

std::string Png(const Bitmap& picture) {
    std::string bytes;
    // The last argument is the length of a row in bytes: rows lie back to back, so a picture 16
    // wide has rows of 64 bytes.
    stbi_write_png_to_func(Append, &bytes, picture.Width, picture.Height, 4, picture.Pixels.data(),
                           picture.Width * 4);
    return bytes;
}

// A format name that matches none of the four gives an empty string, not a failure. Quality 90
// makes the JPEG lossy, so its colours come back close to 200, 40, 40 but not exact.
std::string Encoded(int width, int height, const char* format) {
    const Bitmap picture = Filled(width, height, 200, 40, 40);
    std::string bytes;
    const std::string kind = format;
    if (kind == "png") return Png(picture);
    if (kind == "jpeg") stbi_write_jpg_to_func(Append, &bytes, width, height, 4, picture.Pixels.data(), 90);
    if (kind == "bmp") stbi_write_bmp_to_func(Append, &bytes, width, height, 4, picture.Pixels.data());
    if (kind == "tga") stbi_write_tga_to_func(Append, &bytes, width, height, 4, picture.Pixels.data());
    return bytes;
}

// A fixture that cannot be opened reads as an empty string. Decode then answers "not a PNG or
// JPEG", so the case that wanted another message fails.
std::string Fixture(const std::string& name) {
    std::ifstream in(std::string(CHAINFALL_TEST_FIXTURES) + "/pictures/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A JPEG whose Huffman table claims more than 256 codes (16 counts summing past it).
std::string HuffmanOverflow() {
    std::string jpeg = Encoded(16, 16, "jpeg");
    const size_t dht = jpeg.find("\xFF\xC4");
    // The counts start 5 bytes after the marker: 2 for the marker, 2 for the segment length, 1 for
    // the table's class and number. Each becomes 0x20, or 32, and 16 times 32 is 512 codes where
    // 256 is the most.
    for (size_t k = 0; k < 16; ++k) jpeg[dht + 5 + k] = '\x20';
    return jpeg;
}

TEST(PictureDecoderTest, PngAndJpegDecodeToTheirPixels) {
    for (const char* format : {"png", "jpeg"}) {
        Bitmap out;
        std::string error;
        ASSERT_TRUE(PictureDecoder::Decode(Encoded(64, 32, format), out, error)) << format << ": " << error;
        EXPECT_EQ(out.Width, 64);
        EXPECT_EQ(out.Height, 32);
        // The tolerance of 6 is for JPEG, whose colours shift a little when compressed.
        EXPECT_NEAR(out.At(10, 10)[0], 200, 6) << format;
        EXPECT_NEAR(out.At(10, 10)[1], 40, 6) << format;
        // JPEG stores no alpha, so the decoder has to fill in 255. The pixel is the last one of
        // the picture, which also shows that the rows were filled to the end.
        EXPECT_EQ(out.At(63, 31)[3], 255) << format;
    }
}

// Whatever comes instead of a picture leaves the bitmap as it was: the panel shows its
// placeholder, never pixels of a half-read or refused file.
TEST(PictureDecoderTest, AnythingElseIsRefusedAndLeavesTheBitmapUntouched) {
    const std::string png = Encoded(16, 16, "png");
    // The header's width is bytes 16 to 19, big-endian; the pixels that follow stay 16 wide.
    std::string hugeHeader = png;
    hugeHeader[16] = 0x01;  // 2^24 + 16 wide
    std::string wideHeader = png;
    // The width bytes were 00 00 00 10 and become 00 00 04 10, which is 1024 + 16 = 1040. The
    // header's checksum is not recomputed, and the size is still what the message must name.
    wideHeader[18] = 0x04;  // 1040 wide
    struct Case {
        const char* name;
        std::string bytes;
        const char* errorHas;
    };
    const Case cases[] = {
        {"empty", "", "not a PNG or JPEG"},
        {"text", "<html>not found</html>", "not a PNG or JPEG"},
        {"bmp", Encoded(16, 16, "bmp"), "not a PNG or JPEG"},
        {"tga", Encoded(16, 16, "tga"), "not a PNG or JPEG"},
        {"gif",
         "GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00!\xf9\x04\x01\x00\x00\x00\x00,"
         "\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02D\x01\x00;",
         "not a PNG or JPEG"},
        {"png signature only", png.substr(0, 8), "unreadable"},
        {"png cut in half", png.substr(0, png.size() / 2), "unreadable"},
        {"jpeg cut short", Encoded(64, 64, "jpeg").substr(0, 200), "unreadable"},
        {"1025 wide", Encoded(1025, 1, "png"), "more than 1024 x 1024"},
        {"1025 high", Encoded(1, 1025, "png"), "more than 1024 x 1024"},
        {"jpeg 1100 wide", Encoded(1100, 8, "jpeg"), "more than 1024 x 1024"},
        // Found by fuzzing: stb_image's JPEG reader writes and reads past its Huffman tables on these.
        {"huffman table of 512 codes", HuffmanOverflow(), "unreadable"},
        {"fuzzed huffman overflow", Fixture("huffman_overflow.jpg"), "unreadable"},
        {"fuzzed huffman overflow, cut short", Fixture("huffman_overflow_cut.jpg"), "unreadable"},
        {"fuzzed huffman code past its table", Fixture("huffman_code_past_table.jpg"), "unreadable"},
        {"fuzzed png whose data starts empty", Fixture("empty_first_idat.png"), "starts with an empty chunk"},
        {"fuzzed png claiming a 1 GiB chunk", Fixture("idat_past_end.png"), "runs past the end of the file"},
        {"header claims 16 M wide", hugeHeader, ""},
        {"header claims 1040 wide", wideHeader, "1040 x 16, more than 1024 x 1024"},
    };
    for (const Case& c : cases) {
        // The bitmap starts with a size and colour that no case contains, so a decoder that
        // resized or filled it before refusing would be noticed below.
        Bitmap out = Filled(2, 2, 1, 2, 3);
        std::string error;
        EXPECT_FALSE(PictureDecoder::Decode(c.bytes, out, error)) << c.name;
        EXPECT_NE(error.find(c.errorHas), std::string::npos) << c.name << ": " << error;
        EXPECT_EQ(out.Width, 2) << c.name;
        EXPECT_EQ(out.At(1, 1)[2], 3) << c.name;
    }
    Bitmap largest;
    std::string error;
    // The limit is inclusive: 1024 by 1024 still decodes, while 1025 on either side is refused
    // above.
    EXPECT_TRUE(PictureDecoder::Decode(Encoded(1024, 1024, "png"), largest, error)) << error;
}

TEST(PictureDecoderTest, ShrinkingKeepsTheShapeAndDoesNotDarkenSeeThroughEdges) {
    // The whole picture starts light and fully transparent; the loop then paints the left half, x
    // from 0 to 199, opaque green.
    Bitmap picture = Filled(400, 200, 250, 250, 250, 0);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x) {
            uint8_t* p = picture.At(x, y);
            p[0] = 20, p[1] = 200, p[2] = 40, p[3] = 255;
        }
    // The longer side decides the scale: 400 to 100 is a quarter, so 200 becomes 50.
    const Bitmap small = PictureDecoder::ShrinkToFit(picture, 100);
    EXPECT_EQ(small.Width, 100);
    EXPECT_EQ(small.Height, 50);
    // Pixel 10 of the small picture comes from around x = 40 of the large one, well inside the
    // green half, so the colour must be exact. Pixel 90 comes from around x = 360, in the
    // transparent half.
    EXPECT_EQ(small.At(10, 10)[1], 200);
    EXPECT_EQ(small.At(90, 10)[3], 0);
    // A picture that already fits keeps its size and is not enlarged.
    EXPECT_EQ(PictureDecoder::ShrinkToFit(picture, 500).Width, 400);
}

}  // namespace
}  // namespace chainfall::platform
