#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/bitmap.h"
#include "platform/render/mesh.h"
#include "platform/render/renderer.h"

namespace chainfall::platform {

enum class FontWeight { Regular, Bold };
enum class TextAlign { Left, Center, Right };

// Copies drawn under the text: a shadow at an offset, and an outline made of eight copies
// around each glyph. Widths and offsets are in output pixels.
struct TextEffects {
    float OutlineWidth = 0;  // 0: no outline
    Color OutlineColor = Color::Grey(0);
    bool Shadow = false;
    Vec2 ShadowOffset{0, 3};
    Color ShadowColor = Color::Grey(0, 0.5f);
};

// Where and how one string is laid out. Origin is the top of the first line; its x is the left
// edge, the centre or the right edge of each line depending on Align. Lines split at '\n'.
struct TextLayout {
    Vec2 Origin;
    float Size = 32;  // pixel height of a line's em box
    TextAlign Align = TextAlign::Left;
    Color Tint = Color::White();
    TextEffects Effects;
};

// Glyphs of one TrueType face baked once into a white-on-transparent page; any drawing size
// scales those glyphs. Bake at about the largest size drawn: a bigger page only costs memory. Covers Latin-1;
// other characters show as '?'.
class Font {
public:
    static constexpr float DefaultBakeSize = 64;

    // DejaVu Sans from the system's font folders; null with a reason naming where it looked.
    static std::unique_ptr<Font> Load(FontWeight weight, std::string& error,
                                      float bakeSize = DefaultBakeSize);
    static std::unique_ptr<Font> LoadFile(const std::string& path, std::string& error,
                                          float bakeSize = DefaultBakeSize);
    // The first existing DejaVu Sans file of that weight; empty (with error) when none exists.
    static std::string FindFontFile(FontWeight weight, std::string& error);

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Width of the widest line and height of all lines, in pixels at the given size.
    Vec2 Measure(std::string_view utf8, float size) const;
    float LineHeight(float size) const;
    // Appends the glyph quads (shadow, outline, then the text) to mesh; draw with Texture().
    void AppendText(std::string_view utf8, const TextLayout& layout, Mesh& mesh) const;

    const Bitmap& PageBitmap() const { return page; }
    int Texture() const { return texture; }
    // Makes the page's texture in this renderer (once per renderer); false if it refuses, and
    // false without any change for another renderer once the page was released.
    bool Upload(Renderer& renderer);
    // Frees the page once it is a texture; the font then draws only in that renderer.
    void ReleasePixels();

private:
    struct Baked;

    Font(std::vector<unsigned char> fileData, float bakeSize);
    bool Bake(std::string& error);
    float LineWidth(std::string_view line, float scale) const;
    void AppendLine(std::string_view line, Vec2 pen, float scale, Color tint, Mesh& mesh) const;
    void AppendCopies(std::string_view utf8, const TextLayout& layout, Vec2 offset, Color tint,
                      Mesh& mesh) const;

    std::vector<unsigned char> fileData;
    float bakeSize;
    std::unique_ptr<Baked> baked;
    Bitmap page;
    int texture = Renderer::Untextured;
    const Renderer* uploadedTo = nullptr;
};

}  // namespace chainfall::platform
