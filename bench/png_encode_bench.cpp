// Encoding a 1080 x 1920 screenshot of level 1 in play as PNG: zlib at a low level (what the game
// writes) beside stb's own compressor (what it wrote before), with the bytes each one makes.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <sstream>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#pragma GCC diagnostic pop

#include "app/play_session.h"
#include "art/game_graphics.h"
#include "platform/render/bitmap.h"
#include "platform/render/png_writer.h"
#include "platform/runtime/backend.h"
#include "platform/runtime/runtime.h"
#include "platform/services/log.h"

namespace {

using namespace chainfall;

// Compares two PNG encoders on the same picture. Screenshot runs the level for two seconds in a
// headless runtime, draws it offscreen and keeps the bitmap in a local static, so the first
// benchmark to ask pays for it before its timed loop and the other reuses the pixels. Each loop
// encodes the whole frame again and reports the size of its last result.
const platform::Bitmap& Screenshot() {
    static const platform::Bitmap frame = [] {
        platform::Log::SetMinimumLevel(platform::LogLevel::Error);
        auto runtime = MakeGameRuntime(
            {}, nullptr, std::make_unique<platform::HeadlessBackend>(platform::Vec2{1080, 1920}),
            Progress::InMemory);
        std::ostringstream ignored;
        StartLevel(*runtime, 1, ignored);
        runtime->RunSeconds(2);
        platform::Bitmap picture;
        std::string error;
        GameGraphics::Install(*runtime).DrawOffscreen(*runtime, picture, error);
        return picture;
    }();
    return frame;
}

void BM_EncodePngZlib(benchmark::State& state) {
    const platform::Bitmap& frame = Screenshot();
    size_t bytes = 0;
    // The encoded result is a temporary, so releasing it is timed too, as the free is in the stb
    // benchmark.
    for (auto _ : state) bytes = platform::EncodePng(frame.Width, frame.Height, frame.Pixels.data()).size();
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_EncodePngZlib)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_EncodePngStb(benchmark::State& state) {
    const platform::Bitmap& frame = Screenshot();
    int bytes = 0;
    // stb returns a malloc'd buffer that the caller owns, hence the free on each pass, and writes
    // its length through the last argument. Rows are unpadded at four bytes a pixel: 1080 * 4 =
    // 4320 bytes.
    for (auto _ : state)
        std::free(stbi_write_png_to_mem(frame.Pixels.data(), frame.Width * 4, frame.Width, frame.Height, 4,
                                        &bytes));
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_EncodePngStb)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
