/*
 * Draws small shapes on a 64 x 48 picture and reads single pixels back, so the expected values
 * follow from plain geometry and alpha. The fixture makes a renderer and clears it to opaque
 * black; a test then draws, calls ReadPixels and looks at points inside and outside the area that
 * should be covered. The clip and refusal tests also check reported state and return values.
 * Creation with an empty size is tested without the fixture, whose setup needs a working renderer.
 */
#include "platform/backends/headless/software_renderer.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace chainfall::platform {
namespace {

constexpr Color Red{1, 0, 0, 1};

// Copies the four bytes out, so the result stays valid after a temporary Bitmap passed in is gone.
std::array<uint8_t, 4> PixelAt(const Bitmap& image, int x, int y) {
    const uint8_t* p = image.At(x, y);
    return {p[0], p[1], p[2], p[3]};
}

class SoftwareRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        renderer = SoftwareRenderer::Create(64, 48, error);
        ASSERT_TRUE(renderer) << error;
        renderer->Clear(Color::Grey(0, 1));
    }

    std::unique_ptr<SoftwareRenderer> renderer;
};

TEST_F(SoftwareRendererTest, UntexturedTriangleCoversItsPixelsOnly) {
    std::array<Vertex, 3> triangle = {Vertex{{8, 8}, {}, Red}, Vertex{{40, 8}, {}, Red},
                                      Vertex{{8, 40}, {}, Red}};
    ASSERT_TRUE(renderer->DrawTriangles(triangle, {}, Renderer::Untextured));

    Bitmap frame = renderer->ReadPixels();
    ASSERT_EQ(frame.Width, 64);
    ASSERT_EQ(frame.Height, 48);
    std::array<uint8_t, 4> red{255, 0, 0, 255}, black{0, 0, 0, 255};
    EXPECT_EQ(PixelAt(frame, 12, 12), red);
    EXPECT_EQ(PixelAt(frame, 20, 20), red);
    // Close to the slanted side, where x + y = 48: this pixel's centre adds up to 36.5 + 10.5 =
    // 47, just inside.
    EXPECT_EQ(PixelAt(frame, 36, 10), red);
    EXPECT_EQ(PixelAt(frame, 36, 36), black);  // beyond the hypotenuse
    EXPECT_EQ(PixelAt(frame, 4, 4), black);
    EXPECT_EQ(PixelAt(frame, 50, 20), black);
}

TEST_F(SoftwareRendererTest, TexturedQuadIsTintedAndBlended) {
    std::array<uint8_t, 4 * 4> white{};
    white.fill(255);
    int texture = renderer->CreateTexture(2, 2, white.data());
    ASSERT_NE(texture, Renderer::Untextured);

    Mesh quad;
    Color halfGreen{0, 1, 0, 0.5f};
    quad.AddQuad({{0, 0}, {0, 0}, halfGreen}, {{32, 0}, {1, 0}, halfGreen}, {{32, 32}, {1, 1}, halfGreen},
                 {{0, 32}, {0, 1}, halfGreen});
    ASSERT_TRUE(renderer->Draw(quad, texture));

    // Half of 255 is 127.5, so the tolerance below leaves room for rounding in the tint and the
    // blend.
    auto pixel = PixelAt(renderer->ReadPixels(), 16, 16);
    EXPECT_EQ(pixel[0], 0);
    EXPECT_NEAR(pixel[1], 128, 2);  // half of green over black
    EXPECT_EQ(pixel[2], 0);
}

TEST_F(SoftwareRendererTest, ClipStackIntersectsAndPops) {
    Mesh fullScreen;
    fullScreen.AddQuad({{0, 0}, {}, Red}, {{64, 0}, {}, Red}, {{64, 48}, {}, Red}, {{0, 48}, {}, Red});

    renderer->PushClip({0, 0, 20, 48});
    renderer->PushClip({10, 0, 40, 10});  // effective clip: x 10..20, y 0..10
    // Both rectangles are in picture coordinates; the second isn't relative to the first. Its
    // right end at 50 is cut to 20, which leaves a width of 10.
    EXPECT_EQ(renderer->CurrentClip(), (PixelRect{10, 0, 10, 10}));
    renderer->Draw(fullScreen, Renderer::Untextured);
    Bitmap clipped = renderer->ReadPixels();
    EXPECT_EQ(PixelAt(clipped, 15, 5)[0], 255);
    // This point and the next lie in the outer clip only, so they'd turn red if the inner one were
    // ignored.
    EXPECT_EQ(PixelAt(clipped, 5, 5)[0], 0);
    EXPECT_EQ(PixelAt(clipped, 15, 15)[0], 0);

    renderer->PopClip();
    renderer->PopClip();
    renderer->PopClip();  // one too many is ignored
    // With an empty stack there is no clip at all, rather than one the size of the picture.
    EXPECT_FALSE(renderer->CurrentClip());
    renderer->Draw(fullScreen, Renderer::Untextured);
    EXPECT_EQ(PixelAt(renderer->ReadPixels(), 60, 40)[0], 255);
}

TEST_F(SoftwareRendererTest, EmptyClipDrawsNothing) {
    Mesh fullScreen;
    fullScreen.AddQuad({{0, 0}, {}, Red}, {{64, 0}, {}, Red}, {{64, 48}, {}, Red}, {{0, 48}, {}, Red});
    renderer->PushClip({0, 0, 10, 10});
    renderer->PushClip({30, 30, 10, 10});  // disjoint
    renderer->Draw(fullScreen, Renderer::Untextured);
    // The point lies inside the second rectangle, so it stays black only if an empty intersection
    // is kept as a clip that admits nothing.
    EXPECT_EQ(PixelAt(renderer->ReadPixels(), 35, 35)[0], 0);
}

TEST_F(SoftwareRendererTest, RefusesUnknownTexturesAndIndices) {
    std::array<Vertex, 3> triangle = {Vertex{{0, 0}, {}, Red}, Vertex{{10, 0}, {}, Red},
                                      Vertex{{0, 10}, {}, Red}};
    // Index 3 is one past the last of the three vertices.
    std::array<int, 3> badIndices = {0, 1, 3};
    EXPECT_FALSE(renderer->DrawTriangles(triangle, {}, 42));
    EXPECT_FALSE(renderer->DrawTriangles(triangle, badIndices, Renderer::Untextured));
    EXPECT_FALSE(renderer->UpdateTexture(42, nullptr));

    std::array<uint8_t, 4> pixel{1, 2, 3, 4};
    int texture = renderer->CreateTexture(1, 1, pixel.data());
    renderer->DestroyTexture(texture);
    // A destroyed texture's id is refused just like one that was never given out.
    EXPECT_FALSE(renderer->DrawTriangles(triangle, {}, texture));
    EXPECT_EQ(renderer->CreateTexture(0, 1, pixel.data()), Renderer::Untextured);
}

TEST(SoftwareRendererCreate, RejectsEmptySize) {
    std::string error;
    EXPECT_FALSE(SoftwareRenderer::Create(0, 10, error));
    // The message has to name the size that was asked for, width first.
    EXPECT_NE(error.find("0x10"), std::string::npos);
}

}  // namespace
}  // namespace chainfall::platform
