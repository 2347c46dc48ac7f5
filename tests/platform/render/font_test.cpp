/*
 * Checks how Font measures text, builds glyph meshes and keeps its baked glyph page, down to the
 * pixels a software renderer makes of them. The FontTest cases share one regular font, loaded once
 * for the suite, and mostly compare what Measure predicts with the vertices AppendText puts into a
 * mesh. Drawing follows a fixed order: upload the page to a renderer, append text to a mesh, draw
 * the mesh with the font's texture, then read the pixels back. The FontLoad cases leave the shared
 * font alone, since one of them frees a page's pixels.
 */
#include "platform/render/font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/backends/headless/software_renderer.h"

namespace chainfall::platform {
namespace {

TextLayout Layout(Vec2 origin, float size, TextAlign align = TextAlign::Left) {
    TextLayout layout;
    layout.Origin = origin;
    layout.Size = size;
    layout.Align = align;
    return layout;
}

class FontTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string error;
        font = Font::Load(FontWeight::Regular, error);
        ASSERT_NE(font, nullptr) << error;
    }
    static void TearDownTestSuite() { font.reset(); }

    static float MinX(const Mesh& mesh) {
        // Starts far to the right of any coordinate used here, so the first vertex replaces it; a
        // mesh without vertices returns 1e9 and fails the position checks.
        float x = 1e9f;
        for (const Vertex& v : mesh.Vertices) x = std::min(x, v.Position.x);
        return x;
    }
    static float MaxX(const Mesh& mesh) {
        float x = -1e9f;
        for (const Vertex& v : mesh.Vertices) x = std::max(x, v.Position.x);
        return x;
    }

    static std::unique_ptr<Font> font;
};

std::unique_ptr<Font> FontTest::font;

TEST_F(FontTest, MeasuresWidthAndLines) {
    Vec2 level = font->Measure("Level 12", 40);
    Vec2 one = font->Measure("1", 40);
    EXPECT_GT(level.x, 3 * one.x);
    EXPECT_FLOAT_EQ(level.y, one.y);
    EXPECT_NEAR(font->Measure("Level 12", 80).x, 2 * level.x, 0.01f);
    Vec2 twoLines = font->Measure("Level 12\n1", 40);
    // The box is as wide as its widest line, so the short second line adds height but no width.
    EXPECT_FLOAT_EQ(twoLines.x, level.x);
    EXPECT_FLOAT_EQ(twoLines.y, 2 * font->LineHeight(40));
    EXPECT_FLOAT_EQ(font->Measure("", 40).x, 0);
}

TEST_F(FontTest, UnknownAndMalformedCharactersMeasureAsQuestionMarks) {
    EXPECT_FLOAT_EQ(font->Measure("\xE2\x98\x83", 40).x, font->Measure("?", 40).x);  // U+2603 is not baked
    // The byte 0xFF never occurs in UTF-8, so this is the malformed case, while the three bytes
    // above are well formed and must count as one character, not three.
    EXPECT_FLOAT_EQ(font->Measure("\xFF", 40).x, font->Measure("?", 40).x);
    EXPECT_GT(font->Measure("\xC3\xA9", 40).x, 0);  // e-acute is baked
}

TEST_F(FontTest, AlignmentPlacesLinesAroundTheOrigin) {
    auto quads = [](TextAlign align) {
        Mesh mesh;
        font->AppendText("Moves", Layout({500, 100}, 50, align), mesh);
        return mesh;
    };
    Mesh left = quads(TextAlign::Left), centre = quads(TextAlign::Center), right = quads(TextAlign::Right);
    float width = font->Measure("Moves", 50).x;
    // The tolerance leaves room for the small gap between a glyph's quad and the advance width
    // that Measure adds up.
    EXPECT_NEAR(MinX(left), 500, 6);
    EXPECT_NEAR((MinX(centre) + MaxX(centre)) / 2, 500, 6);
    EXPECT_NEAR(MaxX(right), 500, 6);
    EXPECT_NEAR(MinX(right), 500 - width, 6);
    EXPECT_EQ(left.Indices.size(), 5u * 6);  // one quad per glyph
}

TEST_F(FontTest, OutlineAndShadowAreCopiesUnderTheText) {
    TextLayout layout = Layout({0, 0}, 40);
    layout.Effects.OutlineWidth = 2;
    layout.Effects.Shadow = true;
    Mesh mesh;
    font->AppendText("ab", layout, mesh);
    // Two glyphs of four vertices in ten layers make 80 vertices.
    ASSERT_EQ(mesh.Vertices.size(), 2u * 4 * 10);  // shadow + 8 outline copies + text
    // Vertices lie in drawing order: the shadow comes first and the text last, so the text covers
    // its own copies.
    EXPECT_EQ(mesh.Vertices.front().Tint, layout.Effects.ShadowColor);
    EXPECT_EQ(mesh.Vertices.back().Tint, Color::White());
}

TEST_F(FontTest, DrawnTextLeavesInkWithinItsBox) {
    std::string error;
    auto renderer = SoftwareRenderer::Create(200, 60, error);
    ASSERT_TRUE(renderer) << error;
    ASSERT_TRUE(font->Upload(*renderer));
    renderer->Clear(Color::Grey(0));
    Mesh mesh;
    font->AppendText("Level 12", Layout({10, 5}, 40), mesh);
    ASSERT_TRUE(renderer->Draw(mesh, font->Texture()));

    Bitmap frame = renderer->ReadPixels();
    Vec2 box = font->Measure("Level 12", 40);
    int inkInside = 0, inkOutside = 0;
    for (int y = 0; y < frame.Height; ++y) {
        for (int x = 0; x < frame.Width; ++x) {
            // White text on black: a pixel counts as ink when its red channel is more than half
            // lit, which leaves out faint smoothed edges.
            bool ink = frame.At(x, y)[0] > 128;
            // The box starts at the layout's origin (10, 5) and is widened by one pixel on each
            // side for edges that fall between pixels.
            bool inside = x >= 9 && x <= 11 + box.x && y >= 4 && y <= 6 + box.y;
            (inside ? inkInside : inkOutside) += ink;
        }
    }
    EXPECT_GT(inkInside, 200);
    EXPECT_EQ(inkOutside, 0);
}

// The page is cut below the last glyph, to a power of two rows: every character of the baked set
// still takes its glyph whole from the page (ink in its first and last rows), and the cut page
// is no taller than twice what the glyphs use.
TEST_F(FontTest, ThePageIsCutBelowItsGlyphsAndKeepsEveryGlyphWhole) {
    const Bitmap& page = font->PageBitmap();
    EXPECT_LT(page.Height, page.Width);
    // A power of two has a single bit set, so 256 & 255 is 0, while 384 & 383 leaves 256.
    EXPECT_EQ(page.Height & (page.Height - 1), 0) << page.Height << " rows";
    std::string every;
    for (int c = 33; c < 127; ++c) every += char(c);
    // Builds the two UTF-8 bytes by hand: 0xE9 gives 0xC0 | 3 = 0xC3 and 0x80 | 0x29 = 0xA9. Both
    // loops start just after a space character (32 and 0xA0), which would have no ink to look for.
    for (int c = 0xA1; c <= 0xFF; ++c) every += {char(0xC0 | (c >> 6)), char(0x80 | (c & 0x3F))};
    Mesh mesh;
    font->AppendText(every, Layout({0, 0}, Font::DefaultBakeSize), mesh);
    ASSERT_EQ(mesh.Vertices.size(), 4 * (94 + 95u));
    int lowest = 0;
    for (size_t quad = 0; quad < mesh.Vertices.size(); quad += 4) {
        // Vertices 0 and 2 of a quad are opposite corners, so their texture coordinates span the
        // glyph's rectangle on the page.
        const Vec2 top = mesh.Vertices[quad].Uv, bottom = mesh.Vertices[quad + 2].Uv;
        const int x0 = int(top.x * page.Width), x1 = int(bottom.x * page.Width);
        const int y0 = int(top.y * page.Height), y1 = int(bottom.y * page.Height);
        // Stops the test before rowHasInk could read rows below the page.
        ASSERT_LE(y1, page.Height) << "glyph " << quad / 4;
        lowest = std::max(lowest, y1);
        auto rowHasInk = [&](int y) {
            for (int x = x0; x < x1; ++x)
                if (page.At(x, y)[3] > 0) return true;
            return false;
        };
        // y1 is one past the glyph's last row, hence y1 - 1.
        EXPECT_TRUE(rowHasInk(y0) && rowHasInk(y1 - 1))
            << "glyph " << quad / 4 << " rows " << y0 << ".." << y1;
    }
    // With glyphs down to row 300 a page of 512 rows passes (600 > 512), but one of 1024 fails.
    EXPECT_GT(2 * lowest, page.Height);
}

// A small window bakes smaller glyphs; the page shrinks with them and the text keeps its size.
// Once the page is a texture the window frees it: the text still draws, no other renderer takes it.
TEST(FontLoad, SmallerBakeSmallerPageAndAReleasedPageStillDraws) {
    std::string error;
    auto small = Font::Load(FontWeight::Regular, error, Font::DefaultBakeSize / 2);
    auto usual = Font::Load(FontWeight::Regular, error);
    ASSERT_TRUE(small && usual) << error;
    EXPECT_LT(small->PageBitmap().Width, usual->PageBitmap().Width);
    EXPECT_NEAR(small->Measure("Level 12", 40).x, usual->Measure("Level 12", 40).x, 2);

    auto renderer = SoftwareRenderer::Create(200, 60, error);
    auto other = SoftwareRenderer::Create(200, 60, error);
    ASSERT_TRUE(renderer && other) << error;
    ASSERT_TRUE(small->Upload(*renderer));
    const int texture = small->Texture();
    small->ReleasePixels();
    // Capacity is checked because clearing a vector sets its size to zero but keeps its memory.
    EXPECT_EQ(small->PageBitmap().Pixels.capacity(), 0u) << "the memory itself is freed";
    EXPECT_TRUE(small->Upload(*renderer)) << "its own renderer keeps the texture";
    EXPECT_FALSE(small->Upload(*other));
    EXPECT_EQ(small->Texture(), texture);

    renderer->Clear(Color::Grey(0));
    Mesh mesh;
    small->AppendText("Level 12", Layout({10, 5}, 40), mesh);
    // Texture coordinates worked out from an emptied page's size could divide by zero; infinity
    // and NaN both fail these comparisons.
    for (const Vertex& v : mesh.Vertices)
        ASSERT_TRUE(v.Uv.x >= 0 && v.Uv.x <= 1 && v.Uv.y >= 0 && v.Uv.y <= 1)
            << "glyphs keep their place on the page once its pixels are gone: " << v.Uv.x << ", " << v.Uv.y;
    ASSERT_TRUE(renderer->Draw(mesh, small->Texture()));
    const Bitmap frame = renderer->ReadPixels();
    EXPECT_GT(std::count_if(frame.Pixels.begin(), frame.Pixels.end(), [](uint8_t c) { return c > 128; }),
              600);
}

TEST(FontLoad, MissingFileSaysWhich) {
    std::string error;
    EXPECT_FALSE(Font::LoadFile("/nonexistent/DejaVuSans.ttf", error));
    EXPECT_NE(error.find("/nonexistent/DejaVuSans.ttf"), std::string::npos) << error;
}

TEST(FontLoad, BoldFaceIsFound) {
    std::string error;
    // Only the end of the path is compared, as the directory depends on the machine; the bold face
    // has to be installed there.
    EXPECT_NE(Font::FindFontFile(FontWeight::Bold, error).find("DejaVuSans-Bold.ttf"), std::string::npos)
        << error;
}

}  // namespace
}  // namespace chainfall::platform
