/*
 * Draws triangles and quads into a pixel array on the CPU, repainting only the tiles that differ
 * from the last frame. Clear starts a kept frame, in which DrawTriangles merely records primitives
 * with copies of their corners. Finish then hashes them into tiles and paints the changed areas,
 * on several threads when there are enough of them. Triangles that come without a Clear before
 * them are painted at once over the existing picture. Painted areas gather until TakeChangedAreas
 * hands them out.
 */
#include "platform/backends/headless/software_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <thread>

namespace chainfall::platform {

namespace {

// The size of `texels` decides how much is read, so `rgba` must hold four bytes for each of them.
void CopyIn(std::vector<raster::Pixel>& texels, const uint8_t* rgba) {
    std::memcpy(texels.data(), rgba, texels.size() * sizeof(raster::Pixel));
}

// Rectangles that do not meet give a width or height of zero rather than a negative one.
PixelRect Intersect(PixelRect a, PixelRect b) {
    const int left = std::max(a.X, b.X), top = std::max(a.Y, b.Y);
    const int right = std::min(a.X + a.Width, b.X + b.Width),
              bottom = std::min(a.Y + a.Height, b.Y + b.Height);
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

// A whole pixel coordinate near `value`, also for values far outside any frame (or not a number).
int Bounded(float value) {
    // Floats hold whole numbers exactly up to this size, and it leaves ample room in an int for
    // the margins that Finish adds.
    constexpr float limit = 1 << 24;
    // Written as a negation so that a NaN lands here too; converting one to int would be
    // undefined.
    if (!(value > -limit)) return -int(limit);
    if (!(value < limit)) return int(limit);
    return int(std::floor(value));
}

// Below this many changed tiles a frame is drawn on the calling thread alone: waking helpers
// would cost more than they save.
constexpr size_t TilesWorthSharing = 48;
// Shared out in pieces this wide, so a thread that drew a busy piece does not keep the others waiting.
constexpr int PieceWidth = 8 * raster::FrameTiles::Size;

int DefaultDrawThreads() {
    // The library may report 0 when it does not know the count, which the clamp turns into 1.
    return int(std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
}

// Rectangles of one width stacked on each other become one.
void JoinInto(std::vector<PixelRect>& joined, PixelRect area) {
    // Joins only downwards, so areas should arrive from the top: {0, 0, 64, 32} followed by {0,
    // 32, 64, 32} becomes {0, 0, 64, 64}.
    for (PixelRect& above : joined) {
        if (above.X == area.X && above.Width == area.Width && above.Y + above.Height == area.Y) {
            above.Height += area.Height;
            return;
        }
    }
    joined.push_back(area);
}

// Compares by bit pattern, not by value: 0.0 and -0.0 count as different, which costs at most a
// needless redraw.
uint64_t Bits(float a, float b) {
    uint32_t x, y;
    std::memcpy(&x, &a, sizeof x);
    std::memcpy(&y, &b, sizeof y);
    return uint64_t(x) << 32 | y;
}

}  // namespace

// `error` is written only on failure. The upper limit keeps the pixel array to 16384 * 16384 * 4
// bytes, which is 1 GiB.
std::unique_ptr<SoftwareRenderer> SoftwareRenderer::Create(int width, int height, std::string& error) {
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
        error = "software renderer size must be 1 to 16384 pixels each way, got " + std::to_string(width) +
                "x" + std::to_string(height);
        return nullptr;
    }
    return std::unique_ptr<SoftwareRenderer>(new SoftwareRenderer(width, height));
}

SoftwareRenderer::SoftwareRenderer(int width, int height)
    : width(width),
      height(height),
      pixels(size_t(width) * size_t(height), 0),
      drawThreads(DefaultDrawThreads()) {
    clip = {0, 0, width, height};
}

SoftwareRenderer::~SoftwareRenderer() = default;

void SoftwareRenderer::SetDrawThreads(int count) {
    drawThreads = std::clamp(count, 1, 64);
    // The next Finish that shares its work makes a pool of the new size.
    if (workers && workers->Count() != drawThreads) workers.reset();
}

bool SoftwareRenderer::Resize(int newWidth, int newHeight) {
    if (newWidth <= 0 || newHeight <= 0 || newWidth > 16384 || newHeight > 16384) return false;
    width = newWidth;
    height = newHeight;
    pixels.assign(size_t(width) * size_t(height), 0);
    pixels.shrink_to_fit();
    keeping = false;  // a frame kept at the old size is not drawn
    primitives.clear();
    corners.clear();
    // Needed even when the size stays the same: FrameTiles would then keep its hashes, and
    // matching tiles would stay blank over the zeroed pixels.
    tiles.Forget();
    changedWhole = true;
    // `clip` is stored already cut to the frame, so it has to be worked out again for the new
    // size.
    ApplyClip(CurrentClip());
    return true;
}

int SoftwareRenderer::CreateTexture(int textureWidth, int textureHeight, const uint8_t* rgba) {
    if (textureWidth <= 0 || textureHeight <= 0 || !rgba) return Untextured;
    auto texture = std::make_unique<raster::Texture>();
    texture->Width = textureWidth;
    texture->Height = textureHeight;
    texture->Texels.resize(size_t(textureWidth) * size_t(textureHeight));
    CopyIn(texture->Texels, rgba);
    // The counter runs across all slots, so a new texture in a reused slot does not match
    // fingerprints made with the old one.
    texture->Version = ++versions;
    // Emptied slots are filled first, and the others stay where they are, because a texture's
    // index is the handle callers hold.
    auto freeSlot = std::find(textures.begin(), textures.end(), nullptr);
    if (freeSlot != textures.end()) {
        *freeSlot = std::move(texture);
        return int(freeSlot - textures.begin());
    }
    textures.push_back(std::move(texture));
    return int(textures.size()) - 1;
}

bool SoftwareRenderer::UpdateTexture(int texture, const uint8_t* rgba) {
    raster::Texture* target = TextureFor(texture);
    if (!target || !rgba) return false;
    if (!primitives.empty()) Finish();  // the kept frame was drawn with the old texels
    CopyIn(target->Texels, rgba);
    target->Version = ++versions;
    return true;
}

void SoftwareRenderer::DestroyTexture(int texture) {
    if (!TextureFor(texture)) return;
    // Kept primitives name their texture by slot, so they must be painted while its texels still
    // exist.
    if (!primitives.empty()) Finish();
    textures[size_t(texture)].reset();
}

// Gives null for a negative index, one past the end, or a slot that was emptied.
raster::Texture* SoftwareRenderer::TextureFor(int texture) {
    if (texture < 0 || size_t(texture) >= textures.size()) return nullptr;
    return textures[size_t(texture)].get();
}

void SoftwareRenderer::Clear(Color color) {
    // Clearing ignores the clip rectangle, as the whole frame starts anew.
    keeping = true;
    clearColor = raster::ToPixel(color);
    // Whatever was recorded since the last Clear is dropped unpainted, as the new clear would
    // cover it. The pixels themselves stay as they are until Finish.
    primitives.clear();
    corners.clear();
}

bool SoftwareRenderer::DrawTriangles(std::span<const Vertex> vertices, std::span<const int> indices,
                                     int texture) {
    const raster::Texture* source = TextureFor(texture);
    if (texture != Untextured && !source) return false;
    const int count = int(vertices.size());
    // All indices are checked before anything is recorded, so a bad one rejects the whole call
    // instead of leaving half a mesh. An empty list passes, and Record then takes the vertices in
    // threes.
    if (std::any_of(indices.begin(), indices.end(), [count](int i) { return i < 0 || i >= count; }))
        return false;
    if (clip.Width <= 0 || clip.Height <= 0) return true;
    Record(vertices, indices, texture);
    if (keeping) return true;
    // Over a picture that was not cleared: drawn at once, and the tiles no longer know it.
    tiles.Forget();
    changedWhole = true;
    for (const Primitive& primitive : primitives) DrawPrimitive(painters[0], primitive, clip);
    primitives.clear();
    corners.clear();
    return true;
}

// A mesh quad is listed as a-b-c then a-c-d; such a pair is kept as one upright quad when it is one.
void SoftwareRenderer::Record(std::span<const Vertex> vertices, std::span<const int> indices, int texture) {
    if (indices.empty()) {
        for (size_t i = 0; i + 2 < vertices.size(); i += 3)
            Add(texture, {&vertices[i], &vertices[i + 1], &vertices[i + 2]});
        return;
    }
    size_t i = 0;
    // One or two indices left over at the end are ignored.
    while (i + 2 < indices.size()) {
        const Vertex &a = vertices[size_t(indices[i])], &b = vertices[size_t(indices[i + 1])],
                     &c = vertices[size_t(indices[i + 2])];
        // Indices 0 1 2 0 2 3 match this pattern, with vertex 3 as d. If the pair is not an
        // upright quad, only its first triangle is taken, and the second is looked at afresh in
        // the next round.
        if (i + 5 < indices.size() && indices[i + 3] == indices[i] && indices[i + 4] == indices[i + 2]) {
            const Vertex& d = vertices[size_t(indices[i + 5])];
            if (raster::QuadBlitter::Fits(a, b, c, d)) {
                Add(texture, {&a, &b, &c, &d});
                i += 6;
                continue;
            }
        }
        Add(texture, {&a, &b, &c});
        i += 3;
    }
}

void SoftwareRenderer::Add(int texture, std::initializer_list<const Vertex*> points) {
    // The clip is stored with the primitive, so changing it later in the frame does not affect
    // what was already recorded. Corners are copied because painting may happen after the caller's
    // vertices are gone, and found by index because the vector can move as it grows.
    primitives.push_back({uint32_t(corners.size()), int(points.size()), texture, clip});
    for (const Vertex* point : points) corners.push_back(*point);
}

// Everything the pixels of a quad or triangle depend on: its corners, clip and texels.
uint64_t SoftwareRenderer::Fingerprint(const Primitive& primitive) const {
    const raster::Texture* texture =
        textures.empty() || primitive.Texture < 0 ? nullptr : textures[size_t(primitive.Texture)].get();
    // The version stands for the texels, which saves hashing them. Untextured primitives mix in
    // all ones, which the upload counter will not reach in practice.
    uint64_t hash = raster::Mix(uint64_t(primitive.Corners), texture ? texture->Version : ~0ull);
    const PixelRect& r = primitive.Clip;
    hash = raster::Mix(hash, uint64_t(uint32_t(r.X)) << 32 | uint32_t(r.Y));
    hash = raster::Mix(hash, uint64_t(uint32_t(r.Width)) << 32 | uint32_t(r.Height));
    for (int i = 0; i < primitive.Corners; ++i) {
        const Vertex& v = corners[primitive.FirstVertex + uint32_t(i)];
        hash = raster::Mix(hash, Bits(v.Position.x, v.Position.y));
        hash = raster::Mix(hash, Bits(v.Uv.x, v.Uv.y));
        hash = raster::Mix(hash, Bits(v.Tint.r, v.Tint.g));
        hash = raster::Mix(hash, Bits(v.Tint.b, v.Tint.a));
    }
    return hash;
}

void SoftwareRenderer::Finish() {
    // With no kept frame there is nothing to do, so repeated calls cost nothing.
    if (!keeping) return;
    keeping = false;
    tiles.Begin(width, height, clearColor);
    for (size_t i = 0; i < primitives.size(); ++i) {
        const Primitive& primitive = primitives[i];
        float left = 0, top = 0, right = 0, bottom = 0;
        for (int c = 0; c < primitive.Corners; ++c) {
            const Vec2 p = corners[primitive.FirstVertex + uint32_t(c)].Position;
            left = c == 0 ? p.x : std::min(left, p.x);
            right = c == 0 ? p.x : std::max(right, p.x);
            top = c == 0 ? p.y : std::min(top, p.y);
            bottom = c == 0 ? p.y : std::max(bottom, p.y);
        }
        // A pixel is drawn when its centre is inside; one pixel of margin each way is plenty.
        const int x0 = Bounded(left) - 1, y0 = Bounded(top) - 1;
        // For corners from 10.2 to 20.0, x0 is 9 and the width is 20 + 2 - 9 = 13, covering pixels
        // 9 to 21.
        const PixelRect box{x0, y0, Bounded(right) + 2 - x0, Bounded(bottom) + 2 - y0};
        // FrameTiles indexes its grid without bounds checks; cutting the box to the clip, which
        // lies inside the frame, is what keeps those indices valid.
        tiles.Add(uint32_t(i), Intersect(box, primitive.Clip), Fingerprint(primitive));
    }
    const std::vector<PixelRect>& areas = tiles.Changed();
    size_t changedTiles = 0;
    for (const PixelRect& area : areas) {
        // Each area is one tile row high, so its width alone gives the count: 200 pixels are (200
        // + 31) / 32 = 7 tiles.
        changedTiles += size_t((area.Width + raster::FrameTiles::Size - 1) / raster::FrameTiles::Size);
        Changed(area);
    }
    if (drawThreads > 1 && changedTiles >= TilesWorthSharing) {
        if (!workers) workers = std::make_unique<raster::DrawWorkers>(drawThreads - 1);
        // Each worker needs its own painter, because a QuadBlitter keeps scratch rows and a
        // counter that threads must not share. The list only grows here, which preserves earlier
        // pixel counts.
        if (painters.size() < size_t(workers->Count())) painters.resize(size_t(workers->Count()));
        // Areas never overlap and each is drawn whole by one thread, in the frame's order, so
        // the pixels do not depend on which thread drew them.
        pieces.clear();
        // An area 600 pixels wide becomes pieces of 256, 256 and 88.
        for (const PixelRect& area : areas)
            for (int x = area.X; x < area.X + area.Width; x += PieceWidth)
                pieces.push_back({x, area.Y, std::min(PieceWidth, area.X + area.Width - x), area.Height});
        auto share = [&](int worker, uint32_t piece) { DrawArea(painters[size_t(worker)], pieces[piece]); };
        workers->Run(uint32_t(pieces.size()), share);
        ++sharedFrames;
    } else {
        for (const PixelRect& area : areas) DrawArea(painters[0], area);
    }
    primitives.clear();
    corners.clear();
}

// The area must lie within one tile row, since its items are looked up by area.Y alone. It is
// cleared first because the items are then blended over it from the bottom up.
void SoftwareRenderer::DrawArea(Painter& painter, PixelRect area) {
    for (int y = area.Y; y < area.Y + area.Height; ++y) {
        raster::Pixel* row = pixels.data() + size_t(y) * size_t(width) + size_t(area.X);
        std::fill(row, row + area.Width, clearColor);
    }
    // The list covers the whole tile row; DrawPrimitive drops the items that miss this area's
    // columns.
    for (uint32_t item : tiles.ItemsInRow(area.Y / raster::FrameTiles::Size))
        DrawPrimitive(painter, primitives[item], area);
}

void SoftwareRenderer::Changed(PixelRect area) {
    if (changedWhole) return;
    // Nobody is taking them (no window): one whole frame stands for them all.
    if (changedAreas.size() >= size_t(height / raster::FrameTiles::Size + 1) * 8) {
        changedWhole = true;
        changedAreas.clear();
        return;
    }
    JoinInto(changedAreas, area);
}

// Reports what has been painted so far; it does not finish a kept frame. The returned list is
// reused, so it holds only until the next call.
const std::vector<PixelRect>& SoftwareRenderer::TakeChangedAreas() {
    takenAreas.clear();
    if (changedWhole)
        takenAreas.push_back({0, 0, width, height});
    else
        std::swap(takenAreas, changedAreas);
    changedAreas.clear();
    changedWhole = false;
    return takenAreas;
}

void SoftwareRenderer::DrawPrimitive(Painter& painter, const Primitive& primitive, PixelRect area) {
    // Cutting to the area confines each thread's writes to its own piece, even when a primitive
    // spans several.
    const raster::Target target{pixels.data(), width, height, Intersect(primitive.Clip, area)};
    if (target.Clip.Width <= 0 || target.Clip.Height <= 0) return;
    const raster::Texture* texture = TextureFor(primitive.Texture);
    const Vertex* v = corners.data() + primitive.FirstVertex;
    // TryDraw also returns true for a fitting quad with no visible pixels, so only other shapes go
    // on to the triangles below.
    if (primitive.Corners == 4 && painter.Quads.TryDraw(target, texture, v[0], v[1], v[2], v[3])) return;
    painter.TrianglePixels += uint64_t(raster::DrawTriangle(target, texture, v[0], v[1], v[2]));
    if (primitive.Corners == 4)
        painter.TrianglePixels += uint64_t(raster::DrawTriangle(target, texture, v[0], v[2], v[3]));
}

// Pixels covered by several primitives count once for each, and a frame that is still being kept
// is not included.
uint64_t SoftwareRenderer::PixelsDrawn() const {
    uint64_t drawn = 0;
    for (const Painter& painter : painters) drawn += painter.Quads.PixelsDrawn() + painter.TrianglePixels;
    return drawn;
}

void SoftwareRenderer::ApplyClip(std::optional<PixelRect> wanted) {
    const PixelRect whole{0, 0, width, height};
    // A wanted clip outside the frame ends up empty, and DrawTriangles then succeeds without
    // recording anything.
    clip = wanted ? Intersect(*wanted, whole) : whole;
}

Bitmap SoftwareRenderer::ReadPixels() {
    // A kept frame exists only as primitives until this call, so without it the copy would show
    // the previous picture.
    Finish();
    Bitmap image(width, height);
    std::memcpy(image.Pixels.data(), pixels.data(), pixels.size() * sizeof(raster::Pixel));
    return image;
}

}  // namespace chainfall::platform
