#include "platform/net/picture_decoder.h"

#include <jpeglib.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STBI_ONLY_PNG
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

// PNG through stb_image, JPEG through libjpeg-turbo: the JPEG reader of the stb_image we build
// on writes past its Huffman tables on broken files (fuzzing finds it in seconds), libjpeg-turbo
// is hardened against such files. Both are measured from their headers before decoding.

// stb_image trusts a PNG's chunk lengths: it makes room for an IDAT chunk's claimed length before
// it reads a byte of it (a 300-byte file can ask for gigabytes), and it copies a first IDAT chunk
// that is empty into a buffer it has not made (a null copy). Such files are refused: every chunk
// up to IEND must lie within the file, and the image data must not start with an empty chunk.
std::string PngChunkProblem(std::string_view bytes) {
    const auto word = [&](size_t i) {
        return uint32_t(uint8_t(bytes[i])) << 24 | uint32_t(uint8_t(bytes[i + 1])) << 16 |
               uint32_t(uint8_t(bytes[i + 2])) << 8 | uint32_t(uint8_t(bytes[i + 3]));
    };
    bool sawData = false;
    for (size_t i = 8; i + 8 <= bytes.size();) {
        const size_t length = word(i);
        const std::string_view type = bytes.substr(i + 4, 4);
        if (length > bytes.size() - i - 8) return "a chunk runs past the end of the file";
        if (type == "IDAT" && !sawData && length == 0) return "its image data starts with an empty chunk";
        if (type == "IDAT") sawData = true;
        if (type == "IEND") return {};
        i += 12 + length;
    }
    return {};
}

std::string TooLarge(int width, int height) {
    return "the picture is " + std::to_string(width) + " x " + std::to_string(height) + ", more than " +
           std::to_string(PictureDecoder::MaxSide) + " x " + std::to_string(PictureDecoder::MaxSide);
}

bool Fits(int width, int height) {
    return width >= 1 && height >= 1 && width <= PictureDecoder::MaxSide && height <= PictureDecoder::MaxSide;
}

bool DecodePng(std::string_view bytes, Bitmap& out, std::string& error) {
    if (const std::string problem = PngChunkProblem(bytes); !problem.empty()) {
        error = "unreadable picture: " + problem;
        return false;
    }
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = int(bytes.size());
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(data, length, &width, &height, &channels)) {
        error = std::string("unreadable picture: ") + stbi_failure_reason();
        return false;
    }
    if (!Fits(width, height)) {
        error = TooLarge(width, height);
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

// libjpeg reports a fault by calling error_exit, which must not return: it jumps back here.
struct JpegErrors {
    jpeg_error_mgr manager;
    jmp_buf back;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void OnJpegError(j_common_ptr info) {
    auto* errors = reinterpret_cast<JpegErrors*>(info->err);
    info->err->format_message(info, errors->message);
    std::longjmp(errors->back, 1);
}

// A warning (data cut short, corrupt data) would leave grey or garbled rows in the picture: it
// fails the picture as an error does. Trace messages (levels above 0) are ignored.
void OnJpegMessage(j_common_ptr info, int level) {
    if (level < 0) OnJpegError(info);
}

// A progressive picture can ask for thousands of scans of a few bytes each, each a pass over the
// whole picture; real ones have a dozen.
constexpr int MaxJpegScans = 100;

void OnJpegProgress(j_common_ptr info) {
    auto* decompress = reinterpret_cast<j_decompress_ptr>(info);
    if (decompress->input_scan_number > MaxJpegScans) {
        auto* errors = reinterpret_cast<JpegErrors*>(info->err);
        std::snprintf(errors->message, sizeof errors->message, "more than %d scans", MaxJpegScans);
        std::longjmp(errors->back, 1);
    }
}

// Decodes into `picture`, which the caller made; nothing here owns memory across the jump.
bool DecodeJpegInto(std::string_view bytes, jpeg_decompress_struct& info, JpegErrors& errors,
                    std::vector<uint8_t>& pixels, int& width, int& height, std::string& error) {
    if (setjmp(errors.back)) {
        error = std::string("unreadable picture: ") + errors.message;
        return false;
    }
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    width = int(info.image_width);
    height = int(info.image_height);
    if (!Fits(width, height)) {
        error = TooLarge(width, height);
        return false;
    }
    info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    pixels.assign(size_t(width) * size_t(height) * 4, 0);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = pixels.data() + size_t(info.output_scanline) * size_t(width) * 4;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    return true;
}

bool DecodeJpeg(std::string_view bytes, Bitmap& out, std::string& error) {
    jpeg_decompress_struct info{};
    JpegErrors errors{};
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = OnJpegError;
    errors.manager.emit_message = OnJpegMessage;
    jpeg_progress_mgr progress{};
    progress.progress_monitor = OnJpegProgress;
    jpeg_create_decompress(&info);
    info.progress = &progress;
    std::vector<uint8_t> pixels;
    int width = 0, height = 0;
    const bool ok = DecodeJpegInto(bytes, info, errors, pixels, width, height, error);
    jpeg_destroy_decompress(&info);
    if (!ok) return false;
    Bitmap picture;
    picture.Width = width;
    picture.Height = height;
    picture.Pixels = std::move(pixels);
    out = std::move(picture);
    return true;
}

}  // namespace

bool PictureDecoder::Decode(std::string_view bytes, Bitmap& out, std::string& error) {
    if (bytes.size() > size_t(INT32_MAX)) {
        error = "the picture is too large";
        return false;
    }
    if (IsPng(bytes)) return DecodePng(bytes, out, error);
    if (IsJpeg(bytes)) return DecodeJpeg(bytes, out, error);
    error = "not a PNG or JPEG picture";
    return false;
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
