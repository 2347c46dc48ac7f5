/*
 * Turns a TrueType file into one glyph page and lays out text as textured quads cut from it.
 * LoadFile reads the bytes and Bake packs the glyphs, trying larger pages until both ranges fit; a
 * Font is handed out only if that succeeds, so the measuring and drawing methods can rely on baked
 * data. Text is split into lines, and each line goes through LineWidth and AppendLine, which must
 * advance the pen by the same rules. Upload makes the texture, after which ReleasePixels may drop
 * the page.
 */
#include "platform/render/font.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
#pragma GCC diagnostic pop

#include "platform/render/utf8.h"

namespace chainfall::platform {

namespace {

// Latin-1 without the control block: printable ASCII, then U+00A0..U+00FF.
constexpr int AsciiFirst = 32, AsciiCount = 95;
constexpr int LatinFirst = 160, LatinCount = 96;
// Empty texels kept between packed glyphs, so that sampling at a glyph's edge does not pick up its
// neighbour.
constexpr int Padding = 2;

constexpr std::array<const char*, 4> FontFolders = {
    "/usr/share/fonts/truetype/dejavu",
    "/usr/share/fonts/dejavu",
    "/usr/local/share/fonts",
    "/usr/share/fonts/TTF",
};

// The eight directions an outline copy is offset in.
constexpr std::array<Vec2, 8> OutlineDirections = {
    Vec2{1, 0},
    Vec2{-1, 0},
    Vec2{0, 1},
    Vec2{0, -1},
    Vec2{0.7071f, 0.7071f},
    Vec2{-0.7071f, 0.7071f},
    Vec2{0.7071f, -0.7071f},
    Vec2{-0.7071f, -0.7071f},
};

bool ReadFile(const std::string& path, std::vector<unsigned char>& data) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    data.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return !data.empty();
}

// The page is cut below its last glyph, to a power of two so texture coordinates (and so the
// texels text is drawn from) stay exactly what the full square gives.
int RowsUsed(std::span<const stbtt_packedchar> glyphs, int side) {
    int used = 1;
    for (const stbtt_packedchar& glyph : glyphs) used = std::max(used, int(glyph.y1) + Padding);
    // Halves while the glyphs still fit: with side 512 and used 200, 512 becomes 256 and stays
    // there, as 128 is too small.
    int rows = side;
    while (rows / 2 >= used) rows /= 2;
    return rows;
}

}  // namespace

struct Font::Baked {
    // Holds a pointer into the font file's bytes, not a copy, so fileData must stay alive and
    // unchanged for the kerning lookups made after Bake.
    stbtt_fontinfo Info{};
    float Scale = 1;  // font units -> baked pixels
    float Ascent = 0, LineHeight = 0;
    std::array<stbtt_packedchar, AsciiCount + LatinCount> Chars{};

    // Finds the baked glyph and, for a character outside both ranges, also rewrites the caller's
    // codepoint to '?', so that kerning is looked up for the glyph really shown. U+00E9 (233)
    // gives index 95 + 233 - 160 = 168.
    const stbtt_packedchar& Glyph(uint32_t& codepoint) const {
        if (codepoint >= uint32_t(AsciiFirst) && codepoint < uint32_t(AsciiFirst + AsciiCount)) {
            return Chars[codepoint - AsciiFirst];
        }
        if (codepoint >= uint32_t(LatinFirst) && codepoint < uint32_t(LatinFirst + LatinCount)) {
            return Chars[AsciiCount + codepoint - LatinFirst];
        }
        codepoint = '?';
        return Chars['?' - AsciiFirst];
    }
};

std::string Font::FindFontFile(FontWeight weight, std::string& error) {
    const char* fileName = weight == FontWeight::Bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
    std::string looked;
    for (const char* folder : FontFolders) {
        std::filesystem::path candidate = std::filesystem::path(folder) / fileName;
        std::error_code ignored;
        // The error_code overload reports failure without throwing, so a folder that cannot be
        // examined just counts as a miss.
        if (std::filesystem::is_regular_file(candidate, ignored)) return candidate.string();
        looked += looked.empty() ? folder : std::string(", ") + folder;
    }
    error = std::string("font ") + fileName + " not found (looked in " + looked +
            "); install the fonts-dejavu-core package";
    return {};
}

std::unique_ptr<Font> Font::Load(FontWeight weight, std::string& error, float bakeSize) {
    std::string path = FindFontFile(weight, error);
    if (path.empty()) return nullptr;
    return LoadFile(path, error, bakeSize);
}

std::unique_ptr<Font> Font::LoadFile(const std::string& path, std::string& error, float bakeSize) {
    std::vector<unsigned char> data;
    if (!ReadFile(path, data)) {
        error = path + ": cannot read the font file";
        return nullptr;
    }
    std::unique_ptr<Font> font(new Font(std::move(data), bakeSize));
    if (!font->Bake(error)) {
        error = path + ": " + error;
        return nullptr;
    }
    return font;
}

Font::Font(std::vector<unsigned char> fileData, float bakeSize)
    : fileData(std::move(fileData)), bakeSize(bakeSize), baked(std::make_unique<Baked>()) {}

// Defined here because destroying the unique_ptr needs Baked to be a complete type, and the header
// only declares it.
Font::~Font() = default;

bool Font::Bake(std::string& error) {
    const unsigned char* data = fileData.data();
    if (!stbtt_InitFont(&baked->Info, data, stbtt_GetFontOffsetForIndex(data, 0))) {
        error = "not a TrueType font";
        return false;
    }
    baked->Scale = stbtt_ScaleForPixelHeight(&baked->Info, bakeSize);
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&baked->Info, &ascent, &descent, &lineGap);
    baked->Ascent = ascent * baked->Scale;
    // descent is normally negative in font units, so subtracting it adds the part below the
    // baseline.
    baked->LineHeight = (ascent - descent + lineGap) * baked->Scale;

    std::array<stbtt_pack_range, 2> ranges{};
    ranges[0] = {bakeSize, AsciiFirst, nullptr, AsciiCount, baked->Chars.data(), 0, 0};
    // The Latin glyphs follow the ASCII ones in Chars, which is the layout Glyph indexes by.
    ranges[1] = {bakeSize, LatinFirst, nullptr, LatinCount, baked->Chars.data() + AsciiCount, 0, 0};
    for (int side = 256; side <= 4096; side *= 2) {
        std::vector<unsigned char> alpha(size_t(side) * side);
        stbtt_pack_context context;
        if (!stbtt_PackBegin(&context, alpha.data(), side, side, 0, Padding, nullptr)) break;
        bool packed = stbtt_PackFontRanges(&context, data, 0, ranges.data(), int(ranges.size())) != 0;
        stbtt_PackEnd(&context);
        // A failed attempt may have filled part of Chars; the next, larger one writes the entries
        // again.
        if (!packed) continue;
        page = Bitmap(side, RowsUsed(baked->Chars, side));
        // Page and alpha have the same width, so index i is the same texel in both, and the rows
        // cut off are simply not copied. White texels let the tint alone decide the colour.
        for (size_t i = 0; i < page.Pixels.size() / 4; ++i) {
            uint8_t* pixel = page.Pixels.data() + i * 4;
            pixel[0] = pixel[1] = pixel[2] = 255;
            pixel[3] = alpha[i];
        }
        return true;
    }
    error = "glyphs do not fit a texture page at size " + std::to_string(bakeSize);
    return false;
}

float Font::LineHeight(float size) const {
    return baked->LineHeight * size / bakeSize;
}

float Font::LineWidth(std::string_view line, float scale) const {
    float width = 0;
    uint32_t previous = 0;
    for (Utf8Reader reader(line); !reader.Done();) {
        uint32_t codepoint = reader.Next();
        const stbtt_packedchar& glyph = baked->Glyph(codepoint);
        // previous is 0 only before the first character, as Glyph never leaves a codepoint of 0.
        // Kerning comes in font units and needs Scale to match xadvance, which is already in baked
        // pixels.
        if (previous)
            width +=
                stbtt_GetCodepointKernAdvance(&baked->Info, int(previous), int(codepoint)) * baked->Scale;
        width += glyph.xadvance;
        previous = codepoint;
    }
    return width * scale;
}

Vec2 Font::Measure(std::string_view utf8, float size) const {
    float scale = size / bakeSize;
    float widest = 0;
    int lines = 0;
    ForEachLine(utf8, [&](std::string_view line) {
        widest = std::max(widest, LineWidth(line, scale));
        ++lines;
    });
    return {widest, lines * LineHeight(size)};
}

void Font::AppendLine(std::string_view line, Vec2 pen, float scale, Color tint, Mesh& mesh) const {
    float x = pen.x;
    float baseline = pen.y + baked->Ascent * scale;
    float pageWidth = float(page.Width), pageHeight = float(page.Height);
    uint32_t previous = 0;
    for (Utf8Reader reader(line); !reader.Done();) {
        uint32_t codepoint = reader.Next();
        const stbtt_packedchar& g = baked->Glyph(codepoint);
        if (previous)
            x += stbtt_GetCodepointKernAdvance(&baked->Info, int(previous), int(codepoint)) * baked->Scale *
                 scale;
        previous = codepoint;
        // A blank glyph such as a space has an empty box: it gets no quad but still moves the pen.
        if (g.x1 > g.x0) {
            float left = x + g.xoff * scale, right = x + g.xoff2 * scale;
            float top = baseline + g.yoff * scale, bottom = baseline + g.yoff2 * scale;
            float u0 = g.x0 / pageWidth, u1 = g.x1 / pageWidth, v0 = g.y0 / pageHeight,
                  v1 = g.y1 / pageHeight;
            mesh.AddQuad({{left, top}, {u0, v0}, tint}, {{right, top}, {u1, v0}, tint},
                         {{right, bottom}, {u1, v1}, tint}, {{left, bottom}, {u0, v1}, tint});
        }
        x += g.xadvance * scale;
    }
}

void Font::AppendCopies(std::string_view utf8, const TextLayout& layout, Vec2 offset, Color tint,
                        Mesh& mesh) const {
    float scale = layout.Size / bakeSize;
    float lineHeight = LineHeight(layout.Size);
    int index = 0;
    ForEachLine(utf8, [&](std::string_view line) {
        float width = LineWidth(line, scale);
        float left = layout.Origin.x;
        if (layout.Align == TextAlign::Center) left -= width / 2;
        if (layout.Align == TextAlign::Right) left -= width;
        AppendLine(line, Vec2{left, layout.Origin.y + index * lineHeight} + offset, scale, tint, mesh);
        ++index;
    });
}

// Later quads cover earlier ones, so the copies go in from back to front. With shadow and outline
// both on, each visible glyph costs ten quads: 1 + 8 + 1.
void Font::AppendText(std::string_view utf8, const TextLayout& layout, Mesh& mesh) const {
    const TextEffects& effects = layout.Effects;
    if (effects.Shadow) AppendCopies(utf8, layout, effects.ShadowOffset, effects.ShadowColor, mesh);
    if (effects.OutlineWidth > 0) {
        for (Vec2 direction : OutlineDirections) {
            AppendCopies(utf8, layout, direction * effects.OutlineWidth, effects.OutlineColor, mesh);
        }
    }
    AppendCopies(utf8, layout, {}, layout.Tint, mesh);
}

bool Font::Upload(Renderer& renderer) {
    // A released page cannot be sent to another renderer, so this returns before touching texture
    // or uploadedTo.
    if (page.Pixels.empty() && uploadedTo != &renderer) return false;
    if (uploadedTo != &renderer) texture = Renderer::Untextured;
    uploadedTo = &renderer;
    // Skipped once a texture exists; a refusal leaves Untextured, so the next call tries again.
    if (texture == Renderer::Untextured)
        texture = renderer.CreateTexture(page.Width, page.Height, page.Pixels.data());
    return texture != Renderer::Untextured;
}

// Has no effect until Upload has succeeded, because the pixels are still needed to make the
// texture.
void Font::ReleasePixels() {
    // The size stays: glyph corners on the texture are found from it. Swapping frees the memory,
    // as assigning {} would not.
    if (texture != Renderer::Untextured) std::vector<uint8_t>().swap(page.Pixels);
}

}  // namespace chainfall::platform
