/*
 * Blends and tints rows of pixels through a table of three function pointers that is filled on
 * first use. On x86-64 with a GNU-style compiler the table can point at AVX2 kernels that take
 * eight pixels at a time; otherwise it points at plain loops over Put and Modulate. Both families
 * round the division by 255 the same way, so a row comes out the same whichever one runs.
 */
#include "platform/backends/headless/pixel_rows.h"

#include <algorithm>
#include <bit>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define CHAINFALL_AVX2_ROWS 1
#define CHAINFALL_AVX2 __attribute__((target("avx2")))
#endif

namespace chainfall::platform::raster {

static_assert(std::endian::native == std::endian::little, "pixels are read as little-endian words");

namespace {

// Rounds x / 255 to the nearest whole number without dividing, for x up to 255 * 255. For 200 *
// 128 = 25600: adding 128 gives 25728, adding its upper byte 100 gives 25828, and the shift leaves
// 100.
uint32_t Div255(uint32_t x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

void PlainBlendRow(Pixel* destination, const Pixel* source, int count) {
    for (int i = 0; i < count; ++i) Put(destination[i], source[i]);
}

void PlainModulateRow(Pixel* out, const Pixel* source, Pixel tint, int count) {
    for (int i = 0; i < count; ++i) out[i] = Modulate(source[i], tint);
}

void PlainBlendColorRow(Pixel* destination, Pixel color, int count) {
    for (int i = 0; i < count; ++i) Put(destination[i], color);
}

#if defined(CHAINFALL_AVX2_ROWS)

// Eight pixels at a time. The 16-bit lanes keep every product of two bytes exact.

CHAINFALL_AVX2 __m256i Div255(__m256i x) {
    // The sums still fit an unsigned 16-bit lane at the largest input: 65025 + 128 + 254 = 65407.
    x = _mm256_add_epi16(x, _mm256_set1_epi16(128));
    return _mm256_srli_epi16(_mm256_add_epi16(x, _mm256_srli_epi16(x, 8)), 8);
}

CHAINFALL_AVX2 __m256i Load(const Pixel* p) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}

CHAINFALL_AVX2 void Store(Pixel* p, __m256i v) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v);
}

// The mask must come from a lane compare: movemask takes the top bit of each of the 32 bytes, so
// -1 means that no lane failed.
CHAINFALL_AVX2 bool Every(__m256i mask) {
    return _mm256_movemask_epi8(mask) == -1;
}

// Source times alpha plus destination times the rest, in one half's lanes.
CHAINFALL_AVX2 __m256i Weigh(__m256i source, __m256i destination, __m256i alpha) {
    const __m256i rest = _mm256_sub_epi16(_mm256_set1_epi16(255), alpha);
    return Div255(_mm256_add_epi16(_mm256_mullo_epi16(source, alpha), _mm256_mullo_epi16(destination, rest)));
}

CHAINFALL_AVX2 __m256i Over8(__m256i source, __m256i destination) {
    const __m256i zero = _mm256_setzero_si256();
    // Each pixel's alpha in all four of its 16-bit lanes.
    const __m256i alpha = _mm256_srli_epi32(source, 24);
    // An alpha of 0x80 becomes 0x00800080 here; pairing that with itself below fills the pixel's
    // 64 bits.
    const __m256i twice = _mm256_or_si256(alpha, _mm256_slli_epi32(alpha, 16));
    const __m256i alphaLow = _mm256_unpacklo_epi32(twice, twice),
                  alphaHigh = _mm256_unpackhi_epi32(twice, twice);
    // The alpha lane takes the full source weight, as in Over.
    const __m256i weighted = _mm256_or_si256(source, _mm256_set1_epi32(int(0xFF000000u)));
    // Unpack and pack both work inside 128-bit halves, so the pixels return to their own places
    // without a permute.
    return _mm256_packus_epi16(
        Weigh(_mm256_unpacklo_epi8(weighted, zero), _mm256_unpacklo_epi8(destination, zero), alphaLow),
        Weigh(_mm256_unpackhi_epi8(weighted, zero), _mm256_unpackhi_epi8(destination, zero), alphaHigh));
}

CHAINFALL_AVX2 void Blend8(Pixel* destination, const Pixel* source) {
    const __m256i s = Load(source);
    const __m256i alpha = _mm256_srli_epi32(s, 24);
    // Both shortcuts give what Over8 would, since a weight of 0 or 255 divides back exactly. Only
    // mixed groups have to read the destination.
    if (Every(_mm256_cmpeq_epi32(alpha, _mm256_setzero_si256())))
        return;  // sprites are mostly clear or solid
    Store(destination,
          Every(_mm256_cmpeq_epi32(alpha, _mm256_set1_epi32(255))) ? s : Over8(s, Load(destination)));
}

CHAINFALL_AVX2 void Modulate8(Pixel* out, const Pixel* source, __m256i tints) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i s = Load(source);
    const __m256i low = Div255(_mm256_mullo_epi16(_mm256_unpacklo_epi8(s, zero), tints));
    const __m256i high = Div255(_mm256_mullo_epi16(_mm256_unpackhi_epi8(s, zero), tints));
    Store(out, _mm256_packus_epi16(low, high));
}

// The last few pixels of a row go through an eight-pixel scratch: clear pixels pad the source,
// and only the row's own pixels are written back.
template <typename Step>
CHAINFALL_AVX2 void Tail(Pixel* destination, const Pixel* source, int count, Step step) {
    Pixel in[8] = {}, out[8] = {};
    std::copy(source, source + count, in);
    // Both rows are copied before the step writes, so a row may be tinted in place with source and
    // destination the same. The count must stay below eight.
    std::copy(destination, destination + count, out);
    step(out, in);
    std::copy(out, out + count, destination);
}

CHAINFALL_AVX2 void WideBlendRow(Pixel* destination, const Pixel* source, int count) {
    int i = 0;
    // A row of 19 pixels takes two groups of eight here and leaves three for Tail.
    for (; i + 8 <= count; i += 8) Blend8(destination + i, source + i);
    if (i < count) Tail(destination + i, source + i, count - i, Blend8);
}

CHAINFALL_AVX2 void WideModulateRow(Pixel* out, const Pixel* source, Pixel tint, int count) {
    // Unpacking the repeated tint leaves four widened copies, two in each 128-bit half, which fit
    // both the low and the high pixels in Modulate8.
    const __m256i tints = _mm256_unpacklo_epi8(_mm256_set1_epi32(int(tint)), _mm256_setzero_si256());
    int i = 0;
    for (; i + 8 <= count; i += 8) Modulate8(out + i, source + i, tints);
    if (i < count)
        Tail(out + i, source + i, count - i,
             [tints](Pixel* o, const Pixel* s) CHAINFALL_AVX2 { Modulate8(o, s, tints); });
}

CHAINFALL_AVX2 void WideBlendColorRow(Pixel* destination, Pixel color, int count) {
    // One group of eight serves as the source for the whole row; Tail copies just the few it needs
    // from it.
    const Pixel colors[8] = {color, color, color, color, color, color, color, color};
    int i = 0;
    for (; i + 8 <= count; i += 8) Blend8(destination + i, colors);
    if (i < count) Tail(destination + i, colors, count - i, Blend8);
}

#endif

struct Kernels {
    void (*blend)(Pixel*, const Pixel*, int);
    void (*modulate)(Pixel*, const Pixel*, Pixel, int);
    void (*blendColor)(Pixel*, Pixel, int);
};

// Chosen once for the processor the game runs on.
const Kernels& Active() {
    // A local static is initialised once even if several drawing threads arrive together, and
    // later calls only read it.
    static const Kernels kernels = [] {
#if defined(CHAINFALL_AVX2_ROWS)
        // The wide kernels are compiled in whatever the build's baseline is, so a processor
        // without AVX2 would stop on an illegal instruction if this check were gone.
        if (__builtin_cpu_supports("avx2")) return Kernels{WideBlendRow, WideModulateRow, WideBlendColorRow};
#endif
        return Kernels{PlainBlendRow, PlainModulateRow, PlainBlendColorRow};
    }();
    return kernels;
}

}  // namespace

// Alpha is scaled like the colours: texel and tint alphas of 128 give 16384 / 255, rounded to 64.
// A tint of all 255s returns the texel unchanged.
Pixel Modulate(Pixel texel, Pixel tint) {
    Pixel out = 0;
    for (int shift = 0; shift < 32; shift += 8)
        out |= Div255(((texel >> shift) & 255u) * ((tint >> shift) & 255u)) << shift;
    return out;
}

void BlendRow(Pixel* destination, const Pixel* source, int count) {
    Active().blend(destination, source, count);
}

void ModulateRow(Pixel* out, const Pixel* source, Pixel tint, int count) {
    Active().modulate(out, source, tint, count);
}

void BlendColorRow(Pixel* destination, Pixel color, int count) {
    Active().blendColor(destination, color, count);
}

}  // namespace chainfall::platform::raster
