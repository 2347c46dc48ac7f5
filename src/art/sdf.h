#pragma once

// Signed distances to shapes (negative inside), in the sprite's own units with y down.
// Shapes are centred on the origin unless a function says otherwise.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/scene/math.h"

namespace chainfall::sdf {

using platform::Vec2;

inline float Dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}
inline Vec2 Abs(Vec2 p) {
    return {std::fabs(p.x), std::fabs(p.y)};
}
inline float Sign(float v) {
    return v < 0 ? -1.f : 1.f;
}
// Turns a point by -radians, which turns the shape evaluated at it by +radians. Made once per
// shape rather than per pixel, as sine and cosine are dear.
struct Rotation {
    float c, s;
    explicit Rotation(float radians) : c(std::cos(radians)), s(std::sin(radians)) {}
    Vec2 operator()(Vec2 p) const { return {c * p.x + s * p.y, -s * p.x + c * p.y}; }
};
// Flips to y up, for shapes that are easier to write that way.
inline Vec2 Up(Vec2 p) {
    return {p.x, -p.y};
}

inline float Circle(Vec2 p, float radius) {
    return p.Length() - radius;
}

// Not exact away from the edge, which is all soft shading needs.
inline float Ellipse(Vec2 p, Vec2 radii) {
    float k = Vec2{p.x / radii.x, p.y / radii.y}.Length();
    return (k - 1) * std::min(radii.x, radii.y);
}

inline float RoundBox(Vec2 p, Vec2 halfSize, float radius) {
    Vec2 q = Abs(p) - halfSize + Vec2{radius, radius};
    Vec2 outside{std::max(q.x, 0.f), std::max(q.y, 0.f)};
    return outside.Length() + std::min(std::max(q.x, q.y), 0.f) - radius;
}

inline float Segment(Vec2 p, Vec2 a, Vec2 b, float halfWidth) {
    Vec2 pa = p - a, ba = b - a;
    float h = std::clamp(Dot(pa, ba) / Dot(ba, ba), 0.f, 1.f);
    return (pa - ba * h).Length() - halfWidth;
}

// Equilateral triangle with its apex up, centred on its centroid, sides 2 * halfSide long.
inline float Triangle(Vec2 p, float halfSide) {
    const float k = std::sqrt(3.f);
    Vec2 q = Up(p);
    q.x = std::fabs(q.x) - halfSide;
    q.y = q.y + halfSide / k;
    if (q.x + k * q.y > 0) q = Vec2{q.x - k * q.y, -k * q.x - q.y} * 0.5f;
    q.x -= std::clamp(q.x, -2 * halfSide, 0.f);
    return -q.Length() * Sign(q.y);
}

inline float Rhombus(Vec2 p, Vec2 halfSize) {
    Vec2 q = Abs(p);
    auto ndot = [](Vec2 a, Vec2 b) { return a.x * b.x - a.y * b.y; };
    float h =
        std::clamp((-2 * ndot(q, halfSize) + ndot(halfSize, halfSize)) / Dot(halfSize, halfSize), -1.f, 1.f);
    float d = (q - Vec2{halfSize.x * (1 - h), halfSize.y * (1 + h)} * 0.5f).Length();
    return d * Sign(q.x * halfSize.y + q.y * halfSize.x - halfSize.x * halfSize.y);
}

// Five-pointed star with a point up; innerRatio sets how deep the notches are.
inline float Star5(Vec2 p, float radius, float innerRatio) {
    const Vec2 k1{0.809016994f, -0.587785252f};
    const Vec2 k2{-k1.x, k1.y};
    Vec2 q = Up(p);
    q.x = std::fabs(q.x);
    q = q - k1 * (2 * std::max(Dot(k1, q), 0.f));
    q = q - k2 * (2 * std::max(Dot(k2, q), 0.f));
    q.x = std::fabs(q.x);
    q.y -= radius;
    Vec2 ba = Vec2{-k1.y, k1.x} * innerRatio - Vec2{0, 1};
    float h = std::clamp(Dot(q, ba) / Dot(ba, ba), 0.f, radius);
    return (q - ba * h).Length() * Sign(q.y * ba.x - q.x * ba.y);
}

// Heart with its tip at the origin, pointing down, about 1.2 wide and 1.1 tall.
inline float Heart(Vec2 p) {
    Vec2 q = Up(p);
    q.x = std::fabs(q.x);
    if (q.y + q.x > 1) return (q - Vec2{0.25f, 0.75f}).Length() - std::sqrt(2.f) / 4;
    float toCleft = (q - Vec2{0, 1}).Length();
    float m = 0.5f * std::max(q.x + q.y, 0.f);
    float toAxis = (q - Vec2{m, m}).Length();
    return std::min(toCleft, toAxis) * Sign(q.x - q.y);
}

inline float Union(float a, float b) {
    return std::min(a, b);
}
inline float Intersect(float a, float b) {
    return std::max(a, b);
}
inline float Subtract(float from, float cut) {
    return std::max(from, -cut);
}
inline float SmoothUnion(float a, float b, float k) {
    float h = std::clamp(0.5f + 0.5f * (b - a) / k, 0.f, 1.f);
    return b + (a - b) * h - k * h * (1 - h);
}

// Pseudo-random value in 0..1 for a lattice point; smooth noise for stone grain and wood streaks.
inline float Hash(float x, float y) {
    uint32_t h = uint32_t(int32_t(x)) * 0x8da6b343u ^ uint32_t(int32_t(y)) * 0xd8163841u;
    h = (h ^ (h >> 15)) * 0x2c1b3c6du;
    h ^= h >> 12;
    return float(h & 0xffffff) / float(0xffffff);
}
inline float ValueNoise(Vec2 p) {
    float ix = std::floor(p.x), iy = std::floor(p.y);
    float fx = p.x - ix, fy = p.y - iy;
    float ux = fx * fx * (3 - 2 * fx), uy = fy * fy * (3 - 2 * fy);
    float a = Hash(ix, iy), b = Hash(ix + 1, iy), c = Hash(ix, iy + 1), d = Hash(ix + 1, iy + 1);
    return a + (b - a) * ux + (c - a) * uy + (a - b - c + d) * ux * uy;
}

}  // namespace chainfall::sdf
