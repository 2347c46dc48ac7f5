// A promotion picture as a server could send it: any bytes decode to a picture within the limit
// or are refused with a reason, leaving the bitmap as it was. The panel's shrinking then fits it.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/net/picture_decoder.h"

namespace {

using chainfall::platform::Bitmap;
using chainfall::platform::PictureDecoder;

void Require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "promo picture: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Bitmap out(1, 1);
    out.Pixels = {1, 2, 3, 4};
    std::string error;
    if (!PictureDecoder::Decode(std::string_view(reinterpret_cast<const char*>(data), size), out, error)) {
        Require(!error.empty(), "a refusal without a reason");
        Require(out.Width == 1 && out.Height == 1 && out.Pixels[2] == 3, "a refusal that changed the bitmap");
        return 0;
    }
    Require(out.Width >= 1 && out.Height >= 1, "an empty picture");
    Require(out.Width <= PictureDecoder::MaxSide && out.Height <= PictureDecoder::MaxSide,
            "a picture over the limit");
    Require(out.Pixels.size() == size_t(out.Width) * out.Height * 4, "pixels that do not match the size");
    const Bitmap small = PictureDecoder::ShrinkToFit(out, 160);
    Require(small.Width >= 1 && small.Height >= 1 && small.Width <= 160 && small.Height <= 160,
            "a shrunk picture that does not fit");
    return 0;
}
