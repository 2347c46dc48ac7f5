#pragma once

#include <vector>

#include "platform/render/draw_batch.h"
#include "platform/render/figure_drawer.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite.h"

namespace chainfall::platform {

class BorderOutline;
class Camera;
class Canvas;
class Component;
class Font;
class GameObject;
class Image;
class ParticleBurst;
class Scene;
class Skeleton;
class SpriteRenderer;
class Text;

struct DrawFonts {
    const Font* Regular = nullptr;
    const Font* Bold = nullptr;
};

// Draws the scenes as the player sees them. Canvases with a negative sorting order lie behind
// the world (backgrounds), the world's sprites, outlines, particles and figures come next, seen
// through the main camera and sorted by sorting order then hierarchy order, and the other
// canvases go on top, by sorting order. Every list and mesh lives as long as the drawer, so a
// frame at rest allocates nothing.
//
// The game's screen occupies `viewport` in the renderer's output (letterboxing); Engine's
// screen size must be the viewport's size, as cameras and canvases measure against it.
class SceneDrawer {
public:
    // The fonts' textures must already be in this renderer (Font::Upload).
    SceneDrawer(Renderer& renderer, DrawFonts fonts);

    void Draw(const std::vector<Scene*>& scenes, PixelRect viewport);

    // An element's rectangle in output pixels.
    struct Box {
        float Left, Top, Right, Bottom;
        float Width() const { return Right - Left; }
        float Height() const { return Bottom - Top; }
    };

    // Colour of the bars around a viewport smaller than the output, where no background canvas
    // covers them: the canvases behind the world are drawn once more, scaled to cover the whole
    // output, so a letterboxed screen's backdrop reaches the window's edges.
    Color Letterbox = Color::Grey(0);
    FigureStyle Figures;
    int DrawCalls() const { return batch.DrawCalls(); }

private:
    enum class Kind { Sprite, Outline, Particles, Figure };
    struct WorldItem {
        int SortingOrder;
        int Sequence;  // hierarchy order
        Kind What;
        const Component* Item;
        int Clip;  // index into worldClips, or NoClip
    };
    static constexpr int NoClip = -1;
    struct CanvasItem {
        int SortingOrder;
        int Sequence;
        const Canvas* Item;
    };

    void Gather(const GameObject& object, int clip);
    void GatherComponents(const GameObject& object, int clip);
    int ClipOf(const GameObject& object, int parentClip);
    void UseClip(int clip);
    // The frame starts with the backdrop (the camera's background); it is laid down only when
    // the first thing is drawn, so that a first plain opaque picture over the whole screen can
    // become the backdrop: clearing to a colour is far cheaper than filling the screen with it.
    // A first opaque sprite over the whole output hides it, and it is not laid down at all.
    void ClearBackground(PixelRect viewport);
    DrawBatch& Batch();
    bool BecomesBackdrop(Color color, const Box& box) const;
    void SkipBackdropUnder(const Sprite& sprite, Color tint, const Box& box);

    void DrawWorld();
    void DrawSprite(const SpriteRenderer& renderer);
    void DrawOutline(const BorderOutline& outline);
    void DrawParticles(const ParticleBurst& burst);
    void DrawWorldFigure(const Skeleton& skeleton);
    Vec2 ToScreen(Vec3 world) const;

    void DrawCanvases(bool behindWorld);
    void DrawBackgroundsOverBars(PixelRect viewport);
    void DrawUiObject(const GameObject& object, float alpha);
    void DrawUiComponents(const GameObject& object, float alpha);
    void DrawImage(const Image& image, const Box& box, float alpha);
    void DrawText(const Text& text, const Box& box, float elementScale, float alpha);

    Renderer& renderer;
    DrawFonts fonts;
    DrawBatch batch;
    std::vector<WorldItem> worldItems;
    std::vector<PixelRect> worldClips;  // output pixels, each already inside its parent's
    int activeClip = NoClip;
    std::vector<CanvasItem> canvases;
    const Camera* camera = nullptr;
    PixelRect viewport;
    Color backdrop;
    bool backdropPending = false;
    Vec2 origin;      // viewport's top-left in output pixels
    Vec2 screenSize;  // viewport size
    float cameraPixelsPerUnit = 1;
    float canvasScale = 1;  // screen pixels per canvas unit of the canvas being drawn
    float coverScale = 1;   // above 1 while the backgrounds are drawn over the bars
    int sequence = 0;
};

}  // namespace chainfall::platform
