// How long painting the whole sprite atlas takes at start-up, per screen density.
#include <benchmark/benchmark.h>

#include "art/sprite_painter.h"

namespace {

// Each pass creates an atlas and paints all of it, so creation is timed with the painting; the
// argument is in hundredths of a density, 200 giving 2.0.
void BM_PaintWholeAtlas(benchmark::State& state) {
    float density = float(state.range(0)) / 100;
    for (auto _ : state) {
        chainfall::platform::SpriteAtlas atlas = chainfall::SpritePainter::CreateAtlas(density);
        chainfall::SpritePainter::PaintAll(atlas);
        benchmark::DoNotOptimize(atlas.PageCount());
    }
}
BENCHMARK(BM_PaintWholeAtlas)->Arg(100)->Arg(200)->Arg(300)->Unit(benchmark::kMillisecond);

void BM_PaintOneTile(benchmark::State& state) {
    // Looked up once, outside the timed loop, and dereferenced at once, so the catalogue must hold
    // this name.
    const chainfall::SpriteRecipe& tile = *chainfall::SpriteCatalog::Find("tile_Color5");
    for (auto _ : state) benchmark::DoNotOptimize(chainfall::SpritePainter::Paint(tile, 100));
}
BENCHMARK(BM_PaintOneTile)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
