// The software renderer against a plain reference: every triangle drawn pixel by pixel with the
// per-pixel rules, straight onto the picture. Whatever the renderer does to go faster (upright
// quads blitted, runs found per row, only the tiles that changed since the last frame drawn),
// every frame of a sequence must come out the same, pixel for pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/backends/headless/pixel_rows.h"
#include "platform/backends/headless/software_renderer.h"

namespace chainfall::platform {
namespace {

using raster::Pixel;

constexpr int Width = 150, Height = 110;  // tiles cut at the right and bottom edges

struct Draw {
    std::vector<Vertex> Vertices;
    std::vector<int> Indices;  // empty: loose triangles
    // Both the renderer's texture id and the index into the fixture's `textures` and `sizes`;
    // SetUp asserts that the two numbers agree.
    int Texture = Renderer::Untextured;
    std::optional<PixelRect> Clip;
};

struct Frame {
    std::optional<Color> Clear;  // none: drawn over the last frame
    std::vector<Draw> Draws;
};

// The rules every pixel follows, with nothing skipped or reused.
class Reference {
public:
    // Every test's first frame has a Clear, so these zero pixels never show in a comparison.
    Reference() : pixels(size_t(Width) * Height, 0) {}

    // Draws strictly in list order, because a see-through pixel blends with whatever lies under
    // it. Texels are read at the time of the call, so pixels already in `pixels` keep the look of
    // older texels.
    void Apply(const Frame& frame, const std::vector<std::vector<Pixel>>& textures,
               const std::vector<std::array<int, 2>>& sizes) {
        if (frame.Clear) std::fill(pixels.begin(), pixels.end(), raster::ToPixel(*frame.Clear));
        for (const Draw& draw : frame.Draws) {
            PixelRect clip{0, 0, Width, Height};
            // The clip starts as the whole picture and can only shrink, which keeps the pixel
            // loops below from indexing outside `pixels`.
            if (draw.Clip) clip = Intersect(clip, *draw.Clip);
            const bool textured = draw.Texture != Renderer::Untextured;
            const std::vector<Pixel>* texels = textured ? &textures[size_t(draw.Texture)] : nullptr;
            const std::array<int, 2> size = textured ? sizes[size_t(draw.Texture)] : std::array<int, 2>{0, 0};
            const int count = draw.Indices.empty() ? int(draw.Vertices.size()) : int(draw.Indices.size());
            // The k-th corner in drawing order, whether it is named by an index or simply the k-th
            // vertex.
            const auto at = [&](int k) -> const Vertex& {
                return draw.Vertices[size_t(draw.Indices.empty() ? k : draw.Indices[size_t(k)])];
            };
            // One or two corners left over at the end make no triangle and are ignored.
            for (int i = 0; i + 2 < count;) {
                // Six indices form a quad when the second triangle reuses the first one's first
                // and third corners: in 0, 1, 2, 0, 2, 3 the fourth index equals the first and the
                // fifth equals the third. The sixth then names the remaining corner. Loose
                // triangles never count as a pair, even if they form a rectangle.
                const bool pair = !draw.Indices.empty() && i + 5 < count &&
                                  draw.Indices[size_t(i + 3)] == draw.Indices[size_t(i)] &&
                                  draw.Indices[size_t(i + 4)] == draw.Indices[size_t(i + 2)];
                if (pair && Upright(at(i), at(i + 1), at(i + 2), at(i + 5))) {
                    // Two opposite corners describe an upright quad completely, as the other two
                    // only repeat their coordinates.
                    UprightQuad(clip, texels, size, at(i), at(i + 2));
                    i += 6;
                    continue;
                }
                Triangle(clip, texels, size, at(i), at(i + 1), at(i + 2));
                i += 3;
            }
        }
    }

    std::vector<Pixel> pixels;

private:
    static PixelRect Intersect(PixelRect a, PixelRect b) {
        const int left = std::max(a.X, b.X), top = std::max(a.Y, b.Y);
        const int right = std::min(a.X + a.Width, b.X + b.Width),
                  bottom = std::min(a.Y + a.Height, b.Y + b.Height);
        // Rectangles that don't meet give a size of zero rather than a negative one: x 0..10
        // against 30..40 gives left 30, right 10 and width 0.
        return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
    }

    // Twice the signed area of the triangle p, q, r. With y pointing down, (0, 0), (4, 0), (0, 2)
    // gives 4 * 2 - 0 * 0 = 8, and swapping two corners gives -8.
    static float EdgeOf(Vec2 p, Vec2 q, Vec2 r) {
        return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
    }
    // For triangles of positive area, a left edge runs upwards (y falls) and a top edge runs level
    // to the right.
    static bool TopLeft(Vec2 p, Vec2 q) { return q.y - p.y < 0 || (q.y - p.y == 0 && q.x - p.x > 0); }
    // A centre exactly on an edge counts only for top and left edges. Two triangles on either side
    // of a shared edge run along it in opposite directions, so just one of them takes the pixel
    // and a see-through colour isn't blended twice.
    static bool In(float w, bool topLeft) { return w > 0 || (w == 0 && topLeft); }
    // A coordinate of 1 would land one past the end: with 7 texels it gives 7, which is clamped to
    // 6. Negative coordinates take texel 0.
    static int Texel(float coordinate, int size) {
        return std::clamp(int(std::floor(coordinate * float(size))), 0, size - 1);
    }

    // Sides level and upright in turn, texture coordinates running along them, one tint.
    static bool Upright(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d) {
        // The comparisons are exact, so a side tilted by the smallest float step already sends the
        // quad to Triangle.
        const auto level = [](const Vertex& p, const Vertex& q) {
            return p.Position.y == q.Position.y && p.Uv.y == q.Uv.y;
        };
        const auto upright = [](const Vertex& p, const Vertex& q) {
            return p.Position.x == q.Position.x && p.Uv.x == q.Uv.x;
        };
        // UprightQuad reads the tint of one corner only, so differing tints must be mixed by
        // Triangle instead.
        const bool oneTint = a.Tint == b.Tint && a.Tint == c.Tint && a.Tint == d.Tint;
        // The first side may be the level one or the upright one, depending on the corner the quad
        // starts from and the way round it goes.
        return oneTint && ((level(a, b) && upright(b, c) && level(c, d) && upright(d, a)) ||
                           (upright(a, b) && level(b, c) && upright(c, d) && level(d, a)));
    }

    // An upright quad covers the pixels whose centres lie in it (left and top edges included) and
    // maps each centre linearly along its sides to the texture.
    void UprightQuad(PixelRect clip, const std::vector<Pixel>* texels, std::array<int, 2> size,
                     const Vertex& a, const Vertex& c) {
        // Sorting whole vertices keeps each texture coordinate with its side, so a quad given
        // right to left shows its texture mirrored. With equal x values no centre passes the
        // half-open test below, and the division by the width is never reached.
        const Vertex &left = a.Position.x <= c.Position.x ? a : c, &right = &left == &a ? c : a;
        const Vertex &top = a.Position.y <= c.Position.y ? a : c, &bottom = &top == &a ? c : a;
        const Pixel tint = raster::ToPixel(a.Tint);
        for (int y = clip.Y; y < clip.Y + clip.Height; ++y)
            for (int x = clip.X; x < clip.X + clip.Width; ++x) {
                const float cx = float(x) + 0.5f, cy = float(y) + 0.5f;
                // The right and bottom edges are left out: a quad ending at x = 20.5 doesn't take
                // pixel 20, whose centre is 20.5, but a neighbour starting there does.
                if (cx < left.Position.x || cx >= right.Position.x || cy < top.Position.y ||
                    cy >= bottom.Position.y)
                    continue;
                Pixel& out = pixels[size_t(y) * Width + size_t(x)];
                if (!texels) {
                    raster::Put(out, tint);
                    continue;
                }
                // For a quad 24 wide at x = 10 with 7 texels across, pixel 33 has its centre at
                // 33.5: 23.5 / 24 = 0.979, times 7 is 6.85, so texel 6. Frames are compared
                // exactly, so regrouping this arithmetic could round to another texel and fail a
                // test.
                const float u = left.Uv.x + (cx - left.Position.x) / (right.Position.x - left.Position.x) *
                                                (right.Uv.x - left.Uv.x);
                const float v = top.Uv.y + (cy - top.Position.y) / (bottom.Position.y - top.Position.y) *
                                               (bottom.Uv.y - top.Uv.y);
                // Texels lie row by row, so the row from v is multiplied by the texture's width
                // before the column from u is added.
                const Pixel texel =
                    (*texels)[size_t(Texel(v, size[1])) * size_t(size[0]) + size_t(Texel(u, size[0]))];
                raster::Put(out, raster::Modulate(texel, tint));
            }
    }

    // Tests each pixel centre against the three edges and uses the same edge values, divided by
    // the area, as the weights for mixing tint and texture coordinates.
    void Triangle(PixelRect clip, const std::vector<Pixel>* texels, std::array<int, 2> size, const Vertex& a,
                  const Vertex& b, const Vertex& c) {
        std::array<const Vertex*, 3> v{&a, &b, &c};
        float area = EdgeOf(a.Position, b.Position, c.Position);
        // Corners on one line cover nothing, and returning here keeps the weights below from
        // dividing by zero.
        if (area == 0) return;
        // The inside tests expect positive edge values. Swapping two corners turns the triangle
        // round, and `v` holds whole vertices, so tints and texture coordinates move along with
        // the positions.
        if (area < 0) {
            std::swap(v[1], v[2]);
            area = -area;
        }
        const Vec2 p0 = v[0]->Position, p1 = v[1]->Position, p2 = v[2]->Position;
        // Only the pixels around the corners can be inside.
        const int left = std::max(clip.X, int(std::floor(std::min({p0.x, p1.x, p2.x}))) - 1);
        // An exclusive bound with a pixel to spare: a rightmost corner at 40.5 gives 41 + 1 = 42,
        // so pixel 41 is the last one tried. The spare ones cost only time, since each centre is
        // still tested.
        const int right = std::min(clip.X + clip.Width, int(std::ceil(std::max({p0.x, p1.x, p2.x}))) + 1);
        const int top = std::max(clip.Y, int(std::floor(std::min({p0.y, p1.y, p2.y}))) - 1);
        const int bottom = std::min(clip.Y + clip.Height, int(std::ceil(std::max({p0.y, p1.y, p2.y}))) + 1);
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x) {
                const Vec2 centre{float(x) + 0.5f, float(y) + 0.5f};
                // Each value belongs to the corner opposite its edge: at p0 itself w0 equals the
                // whole area while w1 and w2 are 0.
                const float w0 = EdgeOf(p1, p2, centre), w1 = EdgeOf(p2, p0, centre),
                            w2 = EdgeOf(p0, p1, centre);
                if (!In(w0, TopLeft(p1, p2)) || !In(w1, TopLeft(p2, p0)) || !In(w2, TopLeft(p0, p1)))
                    continue;
                // Apart from rounding, the three weights add up to 1.
                const float l0 = w0 / area, l1 = w1 / area, l2 = w2 / area;
                const auto mix = [&](float Color::*channel) {
                    return v[0]->Tint.*channel * l0 + v[1]->Tint.*channel * l1 + v[2]->Tint.*channel * l2;
                };
                // A shared tint is used as it is, because weights that add up to slightly less or
                // more than 1 could shift a channel by one step.
                const bool oneTint = a.Tint == b.Tint && a.Tint == c.Tint;
                const Pixel tint = raster::ToPixel(
                    oneTint ? a.Tint : Color{mix(&Color::r), mix(&Color::g), mix(&Color::b), mix(&Color::a)});
                Pixel& out = pixels[size_t(y) * Width + size_t(x)];
                if (!texels) {
                    raster::Put(out, tint);
                    continue;
                }
                const float u = v[0]->Uv.x * l0 + v[1]->Uv.x * l1 + v[2]->Uv.x * l2;
                const float t = v[0]->Uv.y * l0 + v[1]->Uv.y * l1 + v[2]->Uv.y * l2;
                const Pixel texel =
                    (*texels)[size_t(Texel(t, size[1])) * size_t(size[0]) + size_t(Texel(u, size[0]))];
                raster::Put(out, raster::Modulate(texel, tint));
            }
    }
};

// Clear, solid and see-through texels mixed, as sprite edges are.
std::vector<Pixel> SomeTexels(int count, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<Pixel> out(static_cast<size_t>(count));
    for (Pixel& p : out) {
        // Solid is listed twice, so about half the texels are solid, a quarter clear and a quarter
        // of random alpha.
        const Pixel alphas[] = {0, 255, 255, Pixel(random() & 255u)};
        // The shift binds tighter than the `|`, so the alpha lands in the top byte above the 24
        // colour bits.
        p = Pixel(random() & 0xFFFFFFu) | alphas[random() % 4] << 24;
    }
    return out;
}

Vertex At(float x, float y, float u, float v, Color tint = Color::White()) {
    return {{x, y}, {u, v}, tint};
}

// Corners run from the top left by way of the top right, with the index pattern that Apply
// recognises as a quad, so this one goes to UprightQuad.
Draw Quad(float x, float y, float w, float h, int texture, Color tint = Color::White(),
          std::optional<PixelRect> clip = std::nullopt) {
    return {{At(x, y, 0, 0, tint), At(x + w, y, 1, 0, tint), At(x + w, y + h, 1, 1, tint),
             At(x, y + h, 0, 1, tint)},
            {0, 1, 2, 0, 2, 3},
            texture,
            clip};
}

// The same quad turned by `angle` about its centre: it goes through the triangle rasterizer.
Draw Turned(float cx, float cy, float half, float angle, int texture, Color tint = Color::White()) {
    Draw draw;
    // Scaling the cosine and sine by `half` turns and sizes the unit corners in one go: angle 0
    // and half 14 about (110, 90) give corners from (96, 76) to (124, 104).
    const float c = std::cos(angle) * half, s = std::sin(angle) * half;
    const std::array<Vec2, 4> uv{{{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
    const std::array<Vec2, 4> corner{{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}};
    for (int i = 0; i < 4; ++i)
        draw.Vertices.push_back(At(cx + corner[size_t(i)].x * c - corner[size_t(i)].y * s,
                                   cy + corner[size_t(i)].x * s + corner[size_t(i)].y * c, uv[size_t(i)].x,
                                   uv[size_t(i)].y, tint));
    // The index pattern is the same as in Quad; only the tilted sides make Upright refuse it, so
    // an angle of exactly 0 would be drawn as an upright quad.
    draw.Indices = {0, 1, 2, 0, 2, 3};
    draw.Texture = texture;
    return draw;
}

// Feeds the renderer and the reference the same frames and keeps a copy of each texture, because
// the reference needs the texels and sizes that the renderer was given.
class ReferenceDrawingTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        renderer = SoftwareRenderer::Create(Width, Height, error);
        ASSERT_TRUE(renderer) << error;
        // Two of the sizes aren't square, so mixing up width and height would show. The seeds
        // depend on the size, which gives each texture its own texels.
        for (const auto& [w, h] : std::vector<std::array<int, 2>>{{7, 5}, {16, 16}, {3, 9}}) {
            const std::vector<Pixel> texels = SomeTexels(w * h, unsigned(w * 31 + h));
            const int id = renderer->CreateTexture(w, h, reinterpret_cast<const uint8_t*>(texels.data()));
            // Ids have to come out as 0, 1 and 2, since the scenes use them as they are and the
            // reference uses them as indices.
            ASSERT_EQ(id, int(textures.size()));
            textures.push_back(texels);
            sizes.push_back({w, h});
        }
    }

    // Changes the kept copy and the renderer's texture together; updating just one would make
    // later frames differ for no fault of the drawing.
    void UpdateTexture(int id, unsigned seed) {
        textures[size_t(id)] = SomeTexels(sizes[size_t(id)][0] * sizes[size_t(id)][1], seed);
        ASSERT_TRUE(
            renderer->UpdateTexture(id, reinterpret_cast<const uint8_t*>(textures[size_t(id)].data())));
    }

    // A failed ASSERT here leaves only this helper, before the reference has drawn the frame; the
    // test itself goes on to its next statement.
    void Submit(const Frame& frame) {
        if (frame.Clear) renderer->Clear(*frame.Clear);
        for (const Draw& draw : frame.Draws) {
            // The clip is pushed and popped around a single draw, matching the reference, where a
            // clip never carries over to the next draw.
            if (draw.Clip) renderer->PushClip(*draw.Clip);
            ASSERT_TRUE(renderer->DrawTriangles(draw.Vertices, draw.Indices, draw.Texture));
            if (draw.Clip) renderer->PopClip();
        }
        reference.Apply(frame, textures, sizes);
    }

    // The first pixel that differs, or "" when the renderer's frame is the reference's.
    std::string Difference() {
        const Bitmap shown = renderer->ReadPixels();
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x) {
                Pixel p;
                // The four bytes are copied into a Pixel, which needs no particular alignment and
                // gives the value that `raster` works with.
                std::memcpy(&p, shown.At(x, y), sizeof p);
                const Pixel want = reference.pixels[size_t(y) * Width + size_t(x)];
                if (p != want) {
                    char text[96];
                    std::snprintf(text, sizeof text, "(%d, %d): %08x, reference %08x", x, y, p, want);
                    return text;
                }
            }
        return "";
    }

    std::unique_ptr<SoftwareRenderer> renderer;
    std::vector<std::vector<Pixel>> textures;
    std::vector<std::array<int, 2>> sizes;
    Reference reference;
};

// A small scene of what the game draws: a backdrop, a board of see-through sprites, a tinted one,
// a stretched one, turned ones, a see-through triangle shaded corner to corner, loose triangles
// and clipped drawing. `shift` moves a few of them.
Frame Scene(float shift, Color tint, PixelRect clip) {
    Frame frame;
    frame.Clear = Color::Rgb(0x203040);
    frame.Draws.push_back(Quad(0, 0, Width, Height, 1));
    // Columns start at x = 10, 40, 70 and 100, rows at y = 8, 34 and 60. Only the third column
    // moves with `shift`, and only the second takes `tint`, so the other sprites stay the same
    // from frame to frame.
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 4; ++column)
            frame.Draws.push_back(Quad(10.f + 30.f * float(column),
                                       8.f + 26.f * float(row) + (column == 2 ? shift : 0), 24, 22, 0,
                                       column == 1 ? tint : Color::White()));
    // The left edge lies on a pixel centre at 5.5 when `shift` is 0, and the top at 85.25 lies
    // between centres, which tries both the edge rule and the fractional mapping.
    frame.Draws.push_back(Quad(5.5f + shift, 85.25f, 61.5f, 17.75f, 2, Color{1, 1, 1, 0.6f}));
    // Here `shift` both moves the sprite and turns it further.
    frame.Draws.push_back(Turned(110 + shift, 90, 14, 0.5f + shift, 0));
    frame.Draws.push_back(Turned(40, 60, 9, -1.2f, Renderer::Untextured, Color{0.2f, 0.9f, 0.4f, 0.7f}));
    // Three different tints and alphas make the reference mix the colour afresh for each pixel.
    frame.Draws.push_back({{At(60, 2, 0, 0, Color{1, 0, 0, 0.3f}), At(148, 40, 1, 0, Color{0, 1, 0, 0.9f}),
                            At(90, 108, 0, 1, Color{0, 0, 1, 0.6f})},
                           {},
                           Renderer::Untextured,
                           std::nullopt});
    // Two textured triangles from six vertices without indices, both reaching outside the picture.
    // Only the last corner follows `shift`, so the second changes its shape while the first stays
    // put.
    frame.Draws.push_back({{At(-20, 70, 0, 0), At(20, 120, 1, 1), At(-5, 130, 0, 1), At(130, -10, 0.2f, 0.3f),
                            At(170, 30, 0.9f, 0.1f), At(140 + shift, 20, 0.5f, 0.8f)},
                           {},
                           1,
                           std::nullopt});
    Draw clipped = Turned(75, 50, 30, 0.3f, 2, tint);
    clipped.Clip = clip;
    frame.Draws.push_back(clipped);
    // Its right edge is at x = 40, so its last pixel centres are at 39.5. A clip starting at x =
    // 40 or further right leaves nothing of it to draw.
    frame.Draws.push_back(Quad(-10, 40, 50, 30, 0, Color::White(), clip));
    return frame;
}

TEST_F(ReferenceDrawingTest, ASequenceOfFramesMatchesTheReferenceFrameByFrame) {
    const Color grey{0.5f, 0.5f, 0.5f, 1}, red{1, 0.3f, 0.3f, 0.8f};
    const PixelRect clip{40, 30, 63, 41};
    struct Step {
        const char* name;
        float shift;
        Color tint;
        PixelRect clip;
        // Steps that leave this out keep -1 and change no texture.
        int updateTexture = -1;  // updated before the frame
    };
    // The order matters, as each frame is drawn after the one above it. Texture 0 keeps its new
    // texels to the end, so the last step returns to the first shift, tint and clip but not to the
    // first picture.
    const Step steps[] = {
        {"first frame", 0, grey, clip},
        {"the same frame again", 0, grey, clip},
        {"a few moved by a fraction of a pixel", 0.37f, grey, clip},
        {"moved back", 0, grey, clip},
        {"a tint changed", 0, red, clip},
        {"the clip moved by one pixel", 0, red, {41, 30, 63, 41}},
        {"a texture's texels changed", 0, red, {41, 30, 63, 41}, 0},
        {"moved by whole pixels", 3, red, {41, 30, 63, 41}},
        {"everything back", 0, grey, clip},
    };
    for (const Step& step : steps) {
        // Updating before Submit means that both sides draw the whole frame with the new texels.
        if (step.updateTexture >= 0) UpdateTexture(step.updateTexture, 99);
        Submit(Scene(step.shift, step.tint, step.clip));
        ASSERT_EQ(Difference(), "") << step.name;
    }
}

// Drawing with no clear first lands on the picture as it is, also right after a kept frame, and
// the kept frame after it is whole again.
TEST_F(ReferenceDrawingTest, DrawingOverAFrameWithoutAClearAddsToIt) {
    const PixelRect clip{40, 30, 63, 41};
    Submit(Scene(0, Color::White(), clip));
    ASSERT_EQ(Difference(), "") << "kept frame";
    // Without a Clear, both sides keep the scene already on the picture and blend these two draws
    // into it.
    Frame over;
    over.Draws = {Quad(30, 20, 40, 40, 2, Color{1, 1, 1, 0.5f}), Turned(100, 40, 20, 0.8f, 1)};
    Submit(over);
    ASSERT_EQ(Difference(), "") << "drawn over it";
    Submit(over);
    ASSERT_EQ(Difference(), "") << "and again: see-through pixels blend twice";
    // This scene is equal to the first one, draw for draw, though the picture has been drawn over
    // twice since. Comparing draw lists alone would find nothing to redo and leave the extra
    // sprites standing.
    Submit(Scene(0, Color::White(), clip));
    ASSERT_EQ(Difference(), "") << "the same kept frame as before the drawing over it";
}

// A texture changed in the middle of a frame: what was drawn before shows the old texels.
TEST_F(ReferenceDrawingTest, ATextureChangedMidFrameKeepsWhatWasDrawnWithTheOldTexels) {
    Frame before;
    before.Clear = Color::Rgb(0x102030);
    before.Draws = {Quad(10, 10, 60, 50, 0)};
    Submit(before);
    // No pixels have been read since the first quad was submitted, so its look must already be
    // settled with the old texels, even if a renderer puts its drawing off.
    UpdateTexture(0, 1234);
    Frame after;
    // The quads overlap at x 60..70 and y 40..60, where new texels blend over old ones.
    after.Draws = {Quad(60, 40, 60, 50, 0)};
    Submit(after);
    ASSERT_EQ(Difference(), "");
    // The draw list is the same as before but texture 0 has changed, so the picture must not be
    // reused from the first time.
    Submit(before);
    ASSERT_EQ(Difference(), "") << "the next frame";
}

// Random sprites of every kind, a few of them moving each frame, many frames in a row.
TEST_F(ReferenceDrawingTest, RandomScenesWithSomeSpritesMovingMatchEveryFrame) {
    // A fixed seed makes a failing frame number repeatable with the same standard library.
    std::mt19937 random(2024);
    const auto uniform = [&](float low, float high) {
        return std::uniform_real_distribution<float>(low, high)(random);
    };
    struct Sprite {
        float x, y, w, h, angle;
        int texture;
        Color tint;
        bool turned, clipped;
    };
    std::vector<Sprite> sprites;
    // The texture number runs from -1 to 2, with -1 for none. Two sprites in three have a solid
    // tint, about a third are turned and a fifth clipped. Values inside braces are drawn from left
    // to right, which keeps their order fixed.
    for (int i = 0; i < 40; ++i)
        sprites.push_back({uniform(-30, Width), uniform(-30, Height), uniform(1, 60), uniform(1, 60),
                           uniform(0, 6.3f), int(random() % 4) - 1,
                           Color{uniform(0, 1), uniform(0, 1), uniform(0, 1), i % 3 ? 1.f : uniform(0, 1)},
                           random() % 3 == 0, random() % 5 == 0});
    for (int frameNumber = 0; frameNumber < 30; ++frameNumber) {
        // About 7 of the 40 sprites move per frame, so most of the picture stays as it was;
        // turning shows only on the turned ones.
        for (Sprite& s : sprites)
            if (random() % 6 == 0) {
                s.x += uniform(-8, 8);
                s.y += uniform(-8, 8);
                s.angle += uniform(-0.3f, 0.3f);
            }
        Frame frame;
        frame.Clear = Color::Rgb(0x303030);
        for (const Sprite& s : sprites) {
            const int texture = s.texture < 0 ? Renderer::Untextured : s.texture;
            // Turned takes x and y as the centre and uses only the width, while Quad takes them as
            // the top left corner.
            Draw draw = s.turned ? Turned(s.x, s.y, s.w / 2, s.angle, texture, s.tint)
                                 : Quad(s.x, s.y, s.w, s.h, texture, s.tint);
            // The clip moves with its sprite in whole pixels. A height below 2 gives int(h / 2) =
            // 0, so empty clips can occur too.
            if (s.clipped) draw.Clip = PixelRect{int(s.x) + 3, int(s.y) + 2, int(s.w), int(s.h / 2)};
            frame.Draws.push_back(draw);
        }
        Submit(frame);
        ASSERT_EQ(Difference(), "") << "frame " << frameNumber;
    }
}

}  // namespace
}  // namespace chainfall::platform
