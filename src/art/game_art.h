#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "art/paint_in_order.h"
#include "platform/render/bitmap.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_atlas.h"

namespace chainfall {

// The game's pictures for one run: every catalogue sprite painted at the screen's density into
// one atlas, the few pictures only the board's effects use (the drag line, the powerups), and
// the names the board's templates know some catalogue sprites by.
//
// A board cell is CellWorldSize world units wide. The board camera's zoom is made for cells of
// about that size: with it a board fills most of a phone's width and sits under the top bar.
class GameArt final : public platform::SpriteProvider {
public:
    static constexpr float CellWorldSize = 2.25f;
    // Pixels a catalogue unit (one cell) is painted with on the 1080 x 1920 reference screen:
    // what a cell takes there on the largest boards (8 and 9 cells wide), so those draw their
    // cells pixel for pixel, the cheapest and sharpest way; smaller boards scale them up.
    static constexpr float ReferenceCellPixels = 108;
    // World length of the drag line's visible half; the drag line stretches its pieces by it.
    static constexpr float LinePieceLength = 1.5f;

    // density: screen pixels per pixel of the reference screen (0.5 for a 540 x 960 window).
    // The pictures are painted on `threads` threads; the atlas comes out the same for any number.
    explicit GameArt(float density, unsigned threads = PaintThreads());

    const platform::Sprite* Find(std::string_view name) const override;
    // Makes (or refreshes) the atlas textures in this renderer.
    bool Upload(platform::Renderer& renderer) { return atlas.Upload(renderer); }
    void ReleasePixels() { atlas.ReleasePixels(); }
    // Upload, freeing each page as soon as it is a texture (the window's art needs no other copy).
    bool UploadAndRelease(platform::Renderer& renderer) { return atlas.UploadAndRelease(renderer); }
    const platform::SpriteAtlas& Atlas() const { return atlas; }

    // The window icon: a chain of three tiles on a sky tile, size x size pixels.
    static platform::Bitmap PaintIcon(int size);

private:
    static constexpr float MinDensity = 0.1f;

    // One picture to paint and pack under Name.
    struct Picture {
        std::string_view Name;
        platform::Vec2 WorldSize;
        size_t Pixels;
        std::function<platform::Bitmap()> Paint;
    };
    static std::vector<Picture> CataloguePictures(float cellPixels, float density);
    static Picture SelectionLinePicture(float cellPixels);

    platform::SpriteAtlas atlas;
};

}  // namespace chainfall
