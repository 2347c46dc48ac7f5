// The software renderer's pixel work: the fast row kernels and the upright-quad path must give
// exactly what the plain per-pixel rules give.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "platform/backends/headless/pixel_rows.h"
#include "platform/backends/headless/software_renderer.h"

namespace chainfall::platform {
namespace {

using raster::Pixel;

// Clear, solid and see-through pixels mixed, as sprite edges are.
std::vector<Pixel> SomePixels(size_t count, unsigned seed) {
    std::mt19937 random(seed);  // 32-bit results
    std::vector<Pixel> out(count);
    for (Pixel& p : out) {
        const Pixel alphas[] = {0, 255, Pixel(random() & 255u)};
        p = Pixel(random() & 0xFFFFFFu) | alphas[random() % 3] << 24;
    }
    return out;
}

TEST(PixelRows, EveryRowLengthMatchesThePerPixelRule) {
    for (int count = 0; count <= 21; ++count) {  // whole groups of eight and every remainder
        const std::vector<Pixel> source = SomePixels(size_t(count), unsigned(count));
        const std::vector<Pixel> under = SomePixels(size_t(count), unsigned(count + 100));
        const Pixel tint = 0xC0FF8040u;

        std::vector<Pixel> blended = under, colored = under;
        std::vector<Pixel> modulated(source.size());
        raster::BlendRow(blended.data(), source.data(), count);
        raster::ModulateRow(modulated.data(), source.data(), tint, count);
        raster::BlendColorRow(colored.data(), tint, count);
        for (int i = 0; i < count; ++i) {
            const Pixel s = source[size_t(i)], d = under[size_t(i)];
            ASSERT_EQ(blended[size_t(i)], raster::Over(s, d, s >> 24))
                << "blend, " << count << " wide, at " << i;
            ASSERT_EQ(modulated[size_t(i)], raster::Modulate(s, tint))
                << "tint, " << count << " wide, at " << i;
            ASSERT_EQ(colored[size_t(i)], raster::Over(tint, d, tint >> 24)) << "colour, at " << i;
        }
    }
}

TEST(PixelRows, OverKeepsTheEndsExact) {
    const Pixel solid = 0xFF336699u, clear = 0x00336699u, under = 0xFF102030u;
    EXPECT_EQ(raster::Over(solid, under, 255), solid);
    EXPECT_EQ(raster::Over(clear, under, 0), under);
    EXPECT_EQ(raster::Modulate(0xFF808080u, 0xFFFFFFFFu), 0xFF808080u);
}

class RasterTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        renderer = SoftwareRenderer::Create(64, 64, error);
        ASSERT_TRUE(renderer) << error;
        // A 5 x 3 texture of distinct see-through texels.
        std::vector<Pixel> texels = SomePixels(15, 7);
        for (Pixel& t : texels) t |= 0x80000000u;
        texture = renderer->CreateTexture(5, 3, reinterpret_cast<const uint8_t*>(texels.data()));
        ASSERT_NE(texture, Renderer::Untextured);
    }

    Bitmap Drawn(const std::vector<Vertex>& vertices, const std::vector<int>& indices) {
        renderer->Clear(Color::Rgb(0x204060));
        EXPECT_TRUE(renderer->DrawTriangles(vertices, indices, texture));
        return renderer->ReadPixels();
    }

    std::unique_ptr<SoftwareRenderer> renderer;
    int texture = Renderer::Untextured;
};

// The same quad drawn as an indexed mesh quad (blitted row by row) and as two loose triangles
// (the general rasterizer): every pixel must agree, stretched or not, whole or fractional.
TEST_F(RasterTest, UprightQuadsBlitExactlyAsTheirTrianglesRasterize) {
    const Color tint{1, 0.5f, 0.8f, 0.9f};
    struct Case {
        float left, top, right, bottom;
    };
    for (const Case& c : std::to_array<Case>(
             {{0, 0, 5, 3}, {3, 4, 43, 28.5f}, {10.3f, 2.7f, 61.6f, 50.2f}, {-8, -5, 20, 70}})) {
        const Vertex a{{c.left, c.top}, {0, 0}, tint}, b{{c.right, c.top}, {1, 0}, tint},
            d{{c.right, c.bottom}, {1, 1}, tint}, e{{c.left, c.bottom}, {0, 1}, tint};
        const Bitmap blitted = Drawn({a, b, d, e}, {0, 1, 2, 0, 2, 3});
        const Bitmap rasterized = Drawn({a, b, d, a, d, e}, {});
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                ASSERT_EQ(0, std::memcmp(blitted.At(x, y), rasterized.At(x, y), 4))
                    << "quad at " << c.left << "," << c.top << " differs at pixel " << x << "," << y;
    }
}

// Two see-through quads side by side: the shared edge is covered once, with no gap.
TEST_F(RasterTest, NeighbouringQuadsMeetWithoutGapOrOverlap) {
    const Color half{1, 1, 1, 0.5f};
    Mesh mesh;
    mesh.AddQuad({{4, 4}, {}, half}, {{20.5f, 4}, {}, half}, {{20.5f, 20}, {}, half}, {{4, 20}, {}, half});
    mesh.AddQuad({{20.5f, 4}, {}, half}, {{40, 4}, {}, half}, {{40, 20}, {}, half}, {{20.5f, 20}, {}, half});
    renderer->Clear(Color::Grey(0, 1));
    ASSERT_TRUE(renderer->Draw(mesh, Renderer::Untextured));
    const Bitmap frame = renderer->ReadPixels();
    for (int x = 4; x < 40; ++x) EXPECT_NEAR(frame.At(x, 10)[0], 128, 1) << "column " << x;
}

TEST_F(RasterTest, TurnedQuadsGoThroughTheTriangleRasterizer) {
    Mesh diamond;
    const Color red{1, 0, 0, 1};
    diamond.AddQuad({{32, 8}, {}, red}, {{56, 32}, {}, red}, {{32, 56}, {}, red}, {{8, 32}, {}, red});
    renderer->Clear(Color::Grey(0, 1));
    ASSERT_TRUE(renderer->Draw(diamond, Renderer::Untextured));
    const Bitmap frame = renderer->ReadPixels();
    EXPECT_EQ(frame.At(32, 32)[0], 255);
    EXPECT_EQ(frame.At(12, 12)[0], 0) << "the corner of the bounding box stays clear";
}

}  // namespace
}  // namespace chainfall::platform
