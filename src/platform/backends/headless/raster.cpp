#include "platform/backends/headless/raster.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace chainfall::platform::raster {

namespace {

uint32_t ToByte(float channel) {
    return uint32_t(std::lround(std::clamp(channel, 0.f, 1.f) * 255.f));
}

// The pixel rows or columns whose centres lie in [from, to): a shared edge belongs to one side.
std::pair<int, int> CentresWithin(float from, float to, int low, int high) {
    const int first = std::max(low, int(std::ceil(from - 0.5f)));
    const int end = std::min(high, int(std::ceil(to - 0.5f)));
    return {first, std::max(first, end)};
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

bool QuadBlitter::TryDraw(const Target& target, const Texture* texture, const Vertex& a, const Vertex& b,
                          const Vertex& c, const Vertex& d) {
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
    for (int y = top; y < bottom; ++y) {
        const float v = map.v0 + (float(y) + 0.5f - map.y0) / (map.y1 - map.y0) * (map.v1 - map.v0);
        const Pixel* source =
            texture.Texels.data() + size_t(TexelIndex(v, texture.Height)) * size_t(texture.Width);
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
        BlendRow(target.Pixels + size_t(y) * size_t(target.Width) + left, source, count);
    }
}

void DrawTriangle(const Target& target, const Texture* texture, const Vertex& a, const Vertex& b,
                  const Vertex& c) {
    std::array<const Vertex*, 3> v{&a, &b, &c};
    float area = Edge(a.Position, b.Position, c.Position);
    if (area == 0) return;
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
    const bool edge0 = IsTopLeft(p1, p2), edge1 = IsTopLeft(p2, p0), edge2 = IsTopLeft(p0, p1);
    const bool oneTint = a.Tint == b.Tint && a.Tint == c.Tint;
    const Pixel flat = ToPixel(a.Tint);
    for (int y = firstRow; y < endRow; ++y) {
        Pixel* row = target.Pixels + size_t(y) * size_t(target.Width);
        for (int x = firstColumn; x < endColumn; ++x) {
            const Vec2 centre{float(x) + 0.5f, float(y) + 0.5f};
            const float w0 = Edge(p1, p2, centre), w1 = Edge(p2, p0, centre), w2 = Edge(p0, p1, centre);
            if (!Inside(w0, edge0) || !Inside(w1, edge1) || !Inside(w2, edge2)) continue;
            const float l0 = w0 / area, l1 = w1 / area, l2 = w2 / area;
            const Pixel tint = oneTint ? flat : ToPixel(Mix(v, l0, l1, l2));
            if (!texture) {
                Put(row[x], tint);
                continue;
            }
            const float u = v[0]->Uv.x * l0 + v[1]->Uv.x * l1 + v[2]->Uv.x * l2;
            const float t = v[0]->Uv.y * l0 + v[1]->Uv.y * l1 + v[2]->Uv.y * l2;
            const Pixel texel =
                texture->Texels[size_t(TexelIndex(t, texture->Height)) * size_t(texture->Width) +
                                size_t(TexelIndex(u, texture->Width))];
            Put(row[x], Modulate(texel, tint));
        }
    }
}

}  // namespace chainfall::platform::raster
