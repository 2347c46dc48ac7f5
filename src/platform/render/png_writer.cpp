#include "platform/render/png_writer.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace chainfall::platform {

namespace {

constexpr int Channels = 4;
// Fast levels of zlib compress a game's flat colours nearly as well as the slow ones.
constexpr int Level = 3;
constexpr size_t MaxChunk = 1 << 20;  // bytes of compressed data per IDAT chunk

void PutWord(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(value >> shift));
}

void PutChunk(std::vector<uint8_t>& out, const char (&type)[5], const uint8_t* data, size_t length) {
    PutWord(out, uint32_t(length));
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data, data + length);
    PutWord(out, uint32_t(crc32(0, out.data() + start, uInt(out.size() - start))));
}

// Written without branches so that the loops below run many bytes at a time.
inline int Paeth(int left, int up, int upLeft) {
    const int toLeft = std::abs(up - upLeft), toUp = std::abs(left - upLeft),
              toUpLeft = std::abs(left + up - 2 * upLeft);
    const int upOrCorner = toUp <= toUpLeft ? up : upLeft;
    return toLeft <= toUp && toLeft <= toUpLeft ? left : upOrCorner;
}

template <int Type>
inline uint8_t Predicted(int left, int up, int upLeft) {
    if constexpr (Type == 0) return 0;
    if constexpr (Type == 1) return uint8_t(left);
    if constexpr (Type == 2) return uint8_t(up);
    if constexpr (Type == 3) return uint8_t((left + up) / 2);
    return uint8_t(Paeth(left, up, upLeft));
}

inline unsigned Distance(uint8_t value) {
    return value < 128 ? value : 256u - value;
}

// The row under one filter, and how far its bytes are from zero. The first pixel has nothing on
// its left; the first row has a row of zeros above it.
template <int Type>
unsigned long FilterAs(const uint8_t* row, const uint8_t* above, size_t length, uint8_t* out) {
    out[0] = uint8_t(Type);
    unsigned long sum = 0;
    for (size_t i = 0; i < Channels; ++i) {
        out[i + 1] = uint8_t(row[i] - Predicted<Type>(0, above[i], 0));
        sum += Distance(out[i + 1]);
    }
    for (size_t i = Channels; i < length; ++i) {
        out[i + 1] = uint8_t(row[i] - Predicted<Type>(row[i - Channels], above[i], above[i - Channels]));
        sum += Distance(out[i + 1]);
    }
    return sum;
}

// The row under each of the five filters; the one whose bytes are closest to zero is kept (the
// usual rule: small signed values compress best).
const std::vector<uint8_t>& Filter(const uint8_t* row, const uint8_t* above, size_t length,
                                   std::array<std::vector<uint8_t>, 5>& tried) {
    const std::array<unsigned long, 5> sums{
        FilterAs<0>(row, above, length, tried[0].data()), FilterAs<1>(row, above, length, tried[1].data()),
        FilterAs<2>(row, above, length, tried[2].data()), FilterAs<3>(row, above, length, tried[3].data()),
        FilterAs<4>(row, above, length, tried[4].data())};
    return tried[size_t(std::min_element(sums.begin(), sums.end()) - sums.begin())];
}

// Compresses what `stream` is given into `out`, growing it as needed.
bool Deflate(z_stream& stream, std::vector<uint8_t>& out, int flush) {
    int result = Z_OK;
    do {
        if (out.size() - stream.total_out < 65536) out.resize(out.size() * 2 + 65536);
        stream.next_out = out.data() + stream.total_out;
        stream.avail_out = uInt(out.size() - stream.total_out);
        result = deflate(&stream, flush);
        if (result == Z_STREAM_ERROR) return false;
    } while (stream.avail_out == 0 || (flush == Z_FINISH && result != Z_STREAM_END));
    return true;
}

// The filtered rows as one zlib stream.
bool Compress(int width, int height, const uint8_t* rgba, std::vector<uint8_t>& out) {
    z_stream stream{};
    if (deflateInit2(&stream, Level, Z_DEFLATED, 15, 8, Z_FILTERED) != Z_OK) return false;
    const size_t length = size_t(width) * Channels;
    std::array<std::vector<uint8_t>, 5> tried;
    for (std::vector<uint8_t>& row : tried) row.resize(length + 1);
    const std::vector<uint8_t> zeros(length, 0);
    bool ok = true;
    for (int y = 0; y < height && ok; ++y) {
        const uint8_t* row = rgba + size_t(y) * length;
        const std::vector<uint8_t>& best = Filter(row, y > 0 ? row - length : zeros.data(), length, tried);
        stream.next_in = const_cast<uint8_t*>(best.data());  // zlib's interface predates const
        stream.avail_in = uInt(best.size());
        ok = Deflate(stream, out, y + 1 == height ? Z_FINISH : Z_NO_FLUSH);
    }
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return ok;
}

}  // namespace

std::vector<uint8_t> EncodePng(int width, int height, const uint8_t* rgba) {
    std::vector<uint8_t> compressed;
    if (width <= 0 || height <= 0 || !rgba || !Compress(width, height, rgba, compressed)) return {};
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    png.reserve(compressed.size() + 128);
    std::vector<uint8_t> header;
    PutWord(header, uint32_t(width));
    PutWord(header, uint32_t(height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits a channel, RGBA, deflate, no interlace
    PutChunk(png, "IHDR", header.data(), header.size());
    for (size_t at = 0; at < compressed.size(); at += MaxChunk)
        PutChunk(png, "IDAT", compressed.data() + at, std::min(MaxChunk, compressed.size() - at));
    PutChunk(png, "IEND", nullptr, 0);
    return png;
}

bool WritePng(const std::string& path, int width, int height, const uint8_t* rgba, std::string& error) {
    if (width <= 0 || height <= 0 || !rgba) {
        error = path + ": nothing to write (image is " + std::to_string(width) + "x" +
                std::to_string(height) + ")";
        return false;
    }
    const std::vector<uint8_t> png = EncodePng(width, height, rgba);
    if (png.empty()) {
        error = path + ": cannot encode PNG";
        return false;
    }
    // Every step is checked: a full disk fails the write or the close, not the open.
    errno = 0;
    std::FILE* out = std::fopen(path.c_str(), "wb");
    bool ok = out && std::fwrite(png.data(), 1, png.size(), out) == png.size();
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
