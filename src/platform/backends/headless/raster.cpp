#include "platform/backends/headless/raster.h"

#include <algorithm>
#include <array>
#include <cmath>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define CHAINFALL_AVX2_TRIANGLES 1
#define CHAINFALL_AVX2 __attribute__((target("avx2")))
#endif

namespace chainfall::platform::raster {

namespace {

uint32_t ToByte(float channel) {
    return uint32_t(std::lround(std::clamp(channel, 0.f, 1.f) * 255.f));
}

// The pixel rows or columns whose centres lie in [from, to): a shared edge belongs to one side.
std::pair<int, int> CentresWithin(float from, float to, int low, int high) {
    // Kept inside [low, high] before turning into whole numbers: far-off or broken corners too.
    const float first = std::ceil(from - 0.5f), end = std::ceil(to - 0.5f);
    if (!(first < float(high)) || !(end > float(low))) return {low, low};
    const int a = first > float(low) ? int(first) : low, b = end < float(high) ? int(end) : high;
    return {a, std::max(a, b)};
}

int TexelIndex(float coordinate, int size) {
    return std::clamp(int(std::floor(coordinate * float(size))), 0, size - 1);
}

float Edge(Vec2 p, Vec2 q, Vec2 r) {
    return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
}

// Pixels exactly on an edge belong to the triangle when the edge is a top or a left one.
bool IsTopLeft(Vec2 p, Vec2 q) {
    const float dx = q.x - p.x, dy = q.y - p.y;
    return dy < 0 || (dy == 0 && dx > 0);
}

bool Inside(float weight, bool topLeft) {
    return weight > 0 || (weight == 0 && topLeft);
}

Color Mix(const std::array<const Vertex*, 3>& v, float l0, float l1, float l2) {
    const Color &p = v[0]->Tint, &q = v[1]->Tint, &r = v[2]->Tint;
    return {p.r * l0 + q.r * l1 + r.r * l2, p.g * l0 + q.g * l1 + r.g * l2, p.b * l0 + q.b * l1 + r.b * l2,
            p.a * l0 + q.a * l1 + r.a * l2};
}

}  // namespace

Pixel ToPixel(Color color) {
    return ToByte(color.r) | ToByte(color.g) << 8 | ToByte(color.b) << 16 | ToByte(color.a) << 24;
}

bool QuadBlitter::Fits(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d) {
    if (!(a.Tint == b.Tint && a.Tint == c.Tint && a.Tint == d.Tint)) return false;
    const std::array<const Vertex*, 4> corners{&a, &b, &c, &d};
    const bool firstSideLevel = a.Position.y == b.Position.y;
    for (int i = 0; i < 4; ++i) {
        const Vertex &p = *corners[i], &q = *corners[(i + 1) % 4];
        // Along a level side only x (and so only u) may change; along an upright one only y and v.
        const bool level = (i % 2 == 0) == firstSideLevel;
        if (level ? (p.Position.y != q.Position.y || p.Uv.y != q.Uv.y)
                  : (p.Position.x != q.Position.x || p.Uv.x != q.Uv.x))
            return false;
    }
    return true;
}

bool QuadBlitter::TryDraw(const Target& target, const Texture* texture, const Vertex& a, const Vertex& b,
                          const Vertex& c, const Vertex& d) {
    if (!Fits(a, b, c, d)) return false;
    const Vertex& corner = a;
    const Vertex& across = c;  // the opposite corner
    const bool leftFirst = corner.Position.x <= across.Position.x;
    const bool topFirst = corner.Position.y <= across.Position.y;
    const Vertex &left = leftFirst ? corner : across, &right = leftFirst ? across : corner;
    const Vertex &top = topFirst ? corner : across, &bottom = topFirst ? across : corner;
    const Mapping map{left.Position.x, right.Position.x,  left.Uv.x, right.Uv.x,
                      top.Position.y,  bottom.Position.y, top.Uv.y,  bottom.Uv.y};

    const PixelRect& clip = target.Clip;
    const auto [firstColumn, endColumn] = CentresWithin(map.x0, map.x1, clip.X, clip.X + clip.Width);
    const auto [firstRow, endRow] = CentresWithin(map.y0, map.y1, clip.Y, clip.Y + clip.Height);
    const Pixel tint = ToPixel(a.Tint);
    if (firstColumn == endColumn || firstRow == endRow || (tint >> 24) == 0) return true;
    drawn += uint64_t(endColumn - firstColumn) * uint64_t(endRow - firstRow);
    if (texture)
        Blit(target, *texture, map, tint, firstColumn, firstRow, endColumn, endRow);
    else
        Fill(target, tint, firstColumn, firstRow, endColumn, endRow);
    return true;
}

void QuadBlitter::Fill(const Target& target, Pixel color, int left, int top, int right, int bottom) {
    for (int y = top; y < bottom; ++y) {
        Pixel* row = target.Pixels + size_t(y) * size_t(target.Width);
        if ((color >> 24) == 255)
            std::fill(row + left, row + right, color);
        else
            BlendColorRow(row + left, color, right - left);
    }
}

void QuadBlitter::Blit(const Target& target, const Texture& texture, const Mapping& map, Pixel tint, int left,
                       int top, int right, int bottom) {
    const int count = right - left;
    columns.resize(size_t(count));
    for (int x = left; x < right; ++x) {
        const float u = map.u0 + (float(x) + 0.5f - map.x0) / (map.x1 - map.x0) * (map.u1 - map.u0);
        columns[size_t(x - left)] = TexelIndex(u, texture.Width);
    }
    // Drawn at its own size, a sprite's row is read in place; otherwise its texels are gathered.
    const bool inPlace = columns.back() - columns.front() == count - 1 &&
                         std::adjacent_find(columns.begin(), columns.end(),
                                            [](int a, int b) { return b != a + 1; }) == columns.end();
    gathered.resize(size_t(count));
    tinted.resize(size_t(count));
    // A sprite drawn larger than its texels shows each texel row on several pixel rows: the row
    // gathered and tinted once serves them all.
    int texelRow = -1;
    const Pixel* source = nullptr;
    for (int y = top; y < bottom; ++y) {
        const float v = map.v0 + (float(y) + 0.5f - map.y0) / (map.y1 - map.y0) * (map.v1 - map.v0);
        if (const int wanted = TexelIndex(v, texture.Height); wanted != texelRow) {
            texelRow = wanted;
            source = texture.Texels.data() + size_t(texelRow) * size_t(texture.Width);
            if (inPlace) {
                source += columns.front();
            } else {
                for (int i = 0; i < count; ++i) gathered[size_t(i)] = source[columns[size_t(i)]];
                source = gathered.data();
            }
            if (tint != 0xFFFFFFFFu) {
                ModulateRow(tinted.data(), source, tint, count);
                source = tinted.data();
            }
        }
        BlendRow(target.Pixels + size_t(y) * size_t(target.Width) + left, source, count);
    }
}

namespace {

// One edge of a triangle wound so that its inside has positive weights.
struct EdgeSide {
    Vec2 p, q;
    bool topLeft;
    bool Holds(int x, float centreY) const { return Inside(Edge(p, q, {float(x) + 0.5f, centreY}), topLeft); }
};

// Cuts [first, end) of a row down to the pixels inside `edge`. Along a row the edge's weight is
// worked out with steps that each keep the order of their inputs, so the weights never turn back
// and the pixels inside form one run: it is found from where the edge crosses the row, then made
// exact with the same test every pixel used to take.
void Narrow(const EdgeSide& edge, float centreY, int& first, int& end) {
    if (first >= end) return;
    const float dy = edge.q.y - edge.p.y;
    if (dy == 0) {  // the weight is the same all along the row
        if (!edge.Holds(first, centreY)) end = first;
        return;
    }
    const float crossing = edge.p.x + (edge.q.x - edge.p.x) * (centreY - edge.p.y) / dy - 0.5f;
    int x = crossing > float(first) ? (crossing < float(end) ? int(crossing) : end) : first;
    if (dy > 0) {  // inside on the left: find the first pixel outside
        while (x > first && !edge.Holds(x - 1, centreY)) --x;
        while (x < end && edge.Holds(x, centreY)) ++x;
        end = x;
    } else {  // inside on the right: find the first pixel inside
        while (x < end && !edge.Holds(x, centreY)) ++x;
        while (x > first && edge.Holds(x - 1, centreY)) --x;
        first = x;
    }
}

constexpr int Chunk = 64;  // pixels of a row worked on at once

#if defined(CHAINFALL_AVX2_TRIANGLES)

bool WideTexelsWork() {
    static const bool avx2 = __builtin_cpu_supports("avx2");
    return avx2;
}

// Edge(p, q, centre) / area, for eight centres of one row.
CHAINFALL_AVX2 __m256 Weight8(Vec2 p, Vec2 q, float centreY, __m256 centreX, __m256 area) {
    const __m256 along = _mm256_set1_ps((q.x - p.x) * (centreY - p.y));
    const __m256 across =
        _mm256_mul_ps(_mm256_set1_ps(q.y - p.y), _mm256_sub_ps(centreX, _mm256_set1_ps(p.x)));
    return _mm256_div_ps(_mm256_sub_ps(along, across), area);
}

CHAINFALL_AVX2 __m256 Mix8(float a, float b, float c, __m256 l0, __m256 l1, __m256 l2) {
    return _mm256_add_ps(
        _mm256_add_ps(_mm256_mul_ps(_mm256_set1_ps(a), l0), _mm256_mul_ps(_mm256_set1_ps(b), l1)),
        _mm256_mul_ps(_mm256_set1_ps(c), l2));
}

CHAINFALL_AVX2 __m256i TexelIndex8(__m256 coordinate, int size) {
    const __m256i at =
        _mm256_cvttps_epi32(_mm256_floor_ps(_mm256_mul_ps(coordinate, _mm256_set1_ps(float(size)))));
    return _mm256_min_epi32(_mm256_max_epi32(at, _mm256_setzero_si256()), _mm256_set1_epi32(size - 1));
}

// The texel under each of `count` pixels of a row from x, eight at a time: the same float steps
// in the same order as the per-pixel rule, so the same texels. `out` holds a whole chunk: the
// last group's spare lanes land there unused.
CHAINFALL_AVX2 void WideTexels(const std::array<const Vertex*, 3>& v, float area, float centreY, int x,
                               int count, const Texture& texture, Pixel* out) {
    const Vec2 p0 = v[0]->Position, p1 = v[1]->Position, p2 = v[2]->Position;
    const __m256 areas = _mm256_set1_ps(area);
    const __m256i steps = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const auto* texels = reinterpret_cast<const int*>(texture.Texels.data());
    for (int i = 0; i < count; i += 8) {
        const __m256 centreX = _mm256_add_ps(
            _mm256_cvtepi32_ps(_mm256_add_epi32(_mm256_set1_epi32(x + i), steps)), _mm256_set1_ps(0.5f));
        const __m256 l0 = Weight8(p1, p2, centreY, centreX, areas),
                     l1 = Weight8(p2, p0, centreY, centreX, areas),
                     l2 = Weight8(p0, p1, centreY, centreX, areas);
        const __m256 u = Mix8(v[0]->Uv.x, v[1]->Uv.x, v[2]->Uv.x, l0, l1, l2);
        const __m256 t = Mix8(v[0]->Uv.y, v[1]->Uv.y, v[2]->Uv.y, l0, l1, l2);
        const __m256i at = _mm256_add_epi32(
            _mm256_mullo_epi32(TexelIndex8(t, texture.Height), _mm256_set1_epi32(texture.Width)),
            TexelIndex8(u, texture.Width));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), _mm256_i32gather_epi32(texels, at, 4));
    }
}

#else
bool WideTexelsWork() {
    return false;
}
void WideTexels(const std::array<const Vertex*, 3>&, float, float, int, int, const Texture&, Pixel*) {}
#endif

}  // namespace

int DrawTriangle(const Target& target, const Texture* texture, const Vertex& a, const Vertex& b,
                 const Vertex& c) {
    std::array<const Vertex*, 3> v{&a, &b, &c};
    float area = Edge(a.Position, b.Position, c.Position);
    if (!(area != 0)) return 0;  // flat, or corners that are not numbers
    if (area < 0) {
        std::swap(v[1], v[2]);
        area = -area;
    }
    const Vec2 p0 = v[0]->Position, p1 = v[1]->Position, p2 = v[2]->Position;
    const PixelRect& clip = target.Clip;
    const auto [firstColumn, endColumn] = CentresWithin(
        std::min({p0.x, p1.x, p2.x}), std::max({p0.x, p1.x, p2.x}) + 1, clip.X, clip.X + clip.Width);
    const auto [firstRow, endRow] = CentresWithin(
        std::min({p0.y, p1.y, p2.y}), std::max({p0.y, p1.y, p2.y}) + 1, clip.Y, clip.Y + clip.Height);
    const std::array<EdgeSide, 3> edges{EdgeSide{p1, p2, IsTopLeft(p1, p2)},
                                        EdgeSide{p2, p0, IsTopLeft(p2, p0)},
                                        EdgeSide{p0, p1, IsTopLeft(p0, p1)}};
    const bool oneTint = a.Tint == b.Tint && a.Tint == c.Tint;
    const Pixel flat = ToPixel(a.Tint);
    int drawn = 0;
    const bool wide = WideTexelsWork();
    Pixel texels[Chunk];
    for (int y = firstRow; y < endRow; ++y) {
        const float centreY = float(y) + 0.5f;
        int first = firstColumn, end = endColumn;
        for (const EdgeSide& edge : edges) Narrow(edge, centreY, first, end);
        drawn += end - first;
        Pixel* row = target.Pixels + size_t(y) * size_t(target.Width);
        if (!texture && oneTint) {
            BlendColorRow(row + first, flat, end - first);
            continue;
        }
        for (int x = first; x < end; x += Chunk) {
            const int count = std::min(Chunk, end - x);
            if (texture && oneTint && wide) {
                WideTexels(v, area, centreY, x, count, *texture, texels);
                if (flat != 0xFFFFFFFFu) ModulateRow(texels, texels, flat, count);
                BlendRow(row + x, texels, count);
                continue;
            }
            for (int i = 0; i < count; ++i) {
                const Vec2 centre{float(x + i) + 0.5f, centreY};
                const float l0 = Edge(p1, p2, centre) / area, l1 = Edge(p2, p0, centre) / area,
                            l2 = Edge(p0, p1, centre) / area;
                const Pixel tint = oneTint ? flat : ToPixel(Mix(v, l0, l1, l2));
                if (!texture) {
                    texels[i] = tint;
                    continue;
                }
                const float u = v[0]->Uv.x * l0 + v[1]->Uv.x * l1 + v[2]->Uv.x * l2;
                const float t = v[0]->Uv.y * l0 + v[1]->Uv.y * l1 + v[2]->Uv.y * l2;
                const Pixel texel =
                    texture->Texels[size_t(TexelIndex(t, texture->Height)) * size_t(texture->Width) +
                                    size_t(TexelIndex(u, texture->Width))];
                texels[i] = oneTint ? texel : Modulate(texel, tint);
            }
            if (texture && oneTint && flat != 0xFFFFFFFFu) ModulateRow(texels, texels, flat, count);
            BlendRow(row + x, texels, count);
        }
    }
    return drawn;
}

}  // namespace chainfall::platform::raster
