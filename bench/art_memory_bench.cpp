// What the painted art holds once it is the window's textures: the atlas pages and the two font
// pages, in MiB, per screen density (50: the 540 x 960 window, 100: the 1080 x 1920 reference).
// The time is painting the atlas on the usual threads; the counters are the figure to watch.
#include <benchmark/benchmark.h>

#include <string>

#include "art/game_art.h"
#include "platform/render/font.h"

namespace {

using namespace chainfall;

constexpr double MiB = 1024.0 * 1024.0;

double PageBytes(const platform::SpriteAtlas& atlas) {
    double bytes = 0;
    for (int page = 0; page < atlas.PageCount(); ++page)
        bytes += double(atlas.PageBitmap(page).Pixels.size());
    return bytes;
}

void BM_ArtTextureMemory(benchmark::State& state) {
    const float density = float(state.range(0)) / 100;
    double pages = 0, count = 0;
    for (auto _ : state) {
        const GameArt art(density);
        pages = PageBytes(art.Atlas());
        count = art.Atlas().PageCount();
    }
    double fonts = 0;
    for (platform::FontWeight weight : {platform::FontWeight::Regular, platform::FontWeight::Bold}) {
        std::string error;
        if (auto font = platform::Font::Load(weight, error))
            fonts += double(font->PageBitmap().Pixels.size());
    }
    state.counters["atlas_MiB"] = pages / MiB;
    state.counters["atlas_pages"] = count;
    state.counters["fonts_MiB"] = fonts / MiB;
}
BENCHMARK(BM_ArtTextureMemory)->Arg(50)->Arg(100)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
