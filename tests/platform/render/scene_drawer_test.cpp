// The scene drawer over the software renderer: what ends up on which pixel, and on top.
#include "platform/render/scene_drawer.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "platform/backends/headless/software_renderer.h"
#include "platform/render/font.h"
#include "platform/render/sprite_atlas.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/border_outline.h"
#include "platform/scene/camera.h"
#include "platform/scene/particle_burst.h"
#include "platform/scene/skeleton.h"
#include "platform/scene/sprite_renderer.h"
#include "platform/scene/world_clip.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"

namespace chainfall::platform {
namespace {

using Pixel = std::array<int, 3>;

// Pure colours, each with a single channel lit, so two of them cannot be confused within the
// tolerance of Near.
constexpr Color Red{1, 0, 0, 1}, Green{0, 1, 0, 1}, Blue{0, 0, 1, 1};
constexpr Color Back = Color::Rgb(0x202020);

// A 200 x 200 screen; the camera shows two world units across, so one unit is 100 pixels and
// the world's origin is the screen's centre.
class SceneDrawerTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        renderer = SoftwareRenderer::Create(200, 200, error);
        ASSERT_TRUE(renderer) << error;
        auto& camera = rt.CurrentScene().CreateObject("Camera").AddComponent<Camera>();
        camera.OrthographicSize = 1;
        camera.Background = Back;
        // The picture is plain opaque white, so a sprite's tint appears on screen unchanged.
        std::array<uint8_t, 4 * 4 * 4> white{};
        white.fill(255);
        square = atlas.Add("square", 4, 4, white.data());
        // The atlas has to be uploaded after its pictures are added and before anything is drawn;
        // a test that adds more pictures uploads again.
        ASSERT_TRUE(atlas.Upload(*renderer));
    }

    // A world point (x, y) lands on pixel (100 + 100x, 100 - 100y). The default size covers 50 x
    // 50 pixels, so a sprite at the origin spans 75..125 both ways.
    GameObject& SpriteAt(Vec3 position, Color tint, int order = 0, Vec2 size = {0.5f, 0.5f}) {
        GameObject& object = rt.CurrentScene().CreateObject("Sprite");
        object.GetTransform().LocalPosition = position;
        auto& sprite = object.AddComponent<SpriteRenderer>(square, order);
        sprite.color = tint;
        sprite.Size = size;
        return object;
    }

    // Returns the stretched child, not the canvas object; elements are added below it and so are
    // placed within the whole screen.
    RectTransform& CanvasWithRoot(int sortingOrder) {
        GameObject& object = rt.CurrentScene().CreateObject("Canvas");
        auto& canvas = object.AddComponent<Canvas>();
        canvas.ReferenceResolution = {200, 200};  // one canvas unit per pixel
        canvas.SortingOrder = sortingOrder;
        auto& root = object.CreateChild("Screen").AddComponent<RectTransform>();
        root.Stretch();
        return root;
    }

    // size and centre in canvas units (y up from the bottom).
    RectTransform& Element(GameObject& parent, Vec2 size, Vec2 centre) {
        auto& rect = parent.CreateChild("Element").AddComponent<RectTransform>();
        // Both anchors sit at the parent's bottom left corner, so the position counts from there
        // and the size is the element's own, not added to the parent's.
        rect.AnchorMin = rect.AnchorMax = {0, 0};
        rect.SizeDelta = size;
        rect.SetAnchoredPosition(centre);
        return rect;
    }

    Image& ImageAt(GameObject& parent, Vec2 size, Vec2 centre, Color color) {
        auto& image = Element(parent, size, centre).Object().AddComponent<Image>();
        image.color = color;
        return image;
    }

    // Makes a new SceneDrawer for each frame, so nothing a drawer remembers carries over between
    // two calls in one test. It draws only with the fixture's renderer; tests with a wider output
    // make their own drawer.
    Bitmap Draw(DrawFonts fonts = {}, PixelRect viewport = {0, 0, 200, 200}) {
        SceneDrawer drawer(*renderer, fonts);
        drawer.Draw(rt.Scenes(), viewport);
        return renderer->ReadPixels();
    }

    // Rows count down from the top here, while world and canvas coordinates go up: canvas height
    // 150 is row 50. Alpha is dropped.
    static Pixel At(const Bitmap& frame, int x, int y) {
        const uint8_t* p = frame.At(x, y);
        return {p[0], p[1], p[2]};
    }
    // The tolerance, in steps of 0..255, absorbs rounding in colour conversion and blending.
    static bool Near(Pixel p, Color c, int tolerance = 8) {
        return std::abs(p[0] - int(c.r * 255)) <= tolerance && std::abs(p[1] - int(c.g * 255)) <= tolerance &&
               std::abs(p[2] - int(c.b * 255)) <= tolerance;
    }
    static int Count(const Bitmap& frame, Color c, int tolerance = 8) {
        int count = 0;
        for (int y = 0; y < frame.Height; ++y)
            for (int x = 0; x < frame.Width; ++x) count += Near(At(frame, x, y), c, tolerance);
        return count;
    }

    Runtime rt{std::make_unique<HeadlessBackend>(Vec2{200, 200}), {}};
    std::unique_ptr<SoftwareRenderer> renderer;
    SpriteAtlas atlas{100};
    // Null until SetUp adds the picture to the atlas.
    const Sprite* square = nullptr;
};

TEST_F(SceneDrawerTest, SortingOrderDecidesWhatIsOnTopThenHierarchyOrder) {
    SpriteAt({0, 0, 0}, Red, 5);
    SpriteAt({0, 0, 0}, Green, 1);  // later, but lower
    SpriteAt({0.5f, 0, 0}, Blue, 0);
    SpriteAt({0.5f, 0, 0}, Green, 0);  // same order, later in the hierarchy: on top
    const Bitmap frame = Draw();
    // The first pair of sprites spans x 75..125 and the second 125..175, so both samples lie well
    // away from the edge they share.
    EXPECT_TRUE(Near(At(frame, 90, 100), Red));
    EXPECT_TRUE(Near(At(frame, 160, 100), Green));
    EXPECT_TRUE(Near(At(frame, 10, 10), Back)) << "the camera's background elsewhere";
}

TEST_F(SceneDrawerTest, PositionScaleRotationAndTintShapeEachSprite) {
    GameObject& wide = SpriteAt({0, 0.5f, 0}, Color{1, 0.5f, 1, 1});
    wide.GetTransform().LocalScale = {2, 0.5f, 1};  // 1 x 0.25 units: x 50..150, y 37..63
    GameObject& turned = SpriteAt({0, -0.5f, 0}, Blue);
    turned.GetTransform().LocalScale = {2, 0.5f, 1};
    turned.GetTransform().LocalRotation = 90;  // now tall: x 87..113, y 100..200
    const Bitmap frame = Draw();
    EXPECT_TRUE(Near(At(frame, 55, 50), Color{1, 0.5f, 1, 1})) << "tinted";
    EXPECT_TRUE(Near(At(frame, 145, 50), Color{1, 0.5f, 1, 1}));
    // With its height unscaled the sprite would span rows 25..75 and cover this pixel.
    EXPECT_TRUE(Near(At(frame, 100, 30), Back)) << "above the squashed height";
    EXPECT_TRUE(Near(At(frame, 100, 110), Blue));
    EXPECT_TRUE(Near(At(frame, 100, 190), Blue));
    // Without the rotation the sprite would span x 50..150 and rows 137..163 and cover this pixel.
    EXPECT_TRUE(Near(At(frame, 60, 150), Back)) << "turned, it no longer reaches sideways";
}

TEST_F(SceneDrawerTest, InactiveObjectsDisabledRenderersAndSpritesWithoutPicturesDrawNothing) {
    // The object, its renderer and its sprite pointer are each switched off on a different red
    // sprite. They stand 50 pixels apart, so none could hide another.
    SpriteAt({-0.5f, 0, 0}, Red).SetActive(false);
    SpriteAt({0, 0, 0}, Red).GetComponent<SpriteRenderer>()->SetEnabled(false);
    SpriteAt({0.5f, 0, 0}, Red).GetComponent<SpriteRenderer>()->sprite = nullptr;
    GameObject& parent = rt.CurrentScene().CreateObject("Parent");
    parent.SetActive(false);
    parent.CreateChild("Child").AddComponent<SpriteRenderer>(square).Size = {2, 2};
    EXPECT_EQ(Count(Draw(), Red), 0);
}

TEST_F(SceneDrawerTest, OutlineParticlesAndFiguresAreDrawnInTheWorld) {
    GameObject& border = rt.CurrentScene().CreateObject("Border");
    border.GetTransform().LocalScale = {0.1f, 0.1f, 1};  // points given in tenths, as the board does
    auto& outline = border.AddComponent<BorderOutline>();
    outline.Thickness = 1;
    outline.color = Green;
    // The points follow the loop clockwise from the top left. Scaled by 0.1 they lie half a unit
    // from the centre, so the edges run along pixels 50 and 150.
    for (Vec2 p : {Vec2{-5, 5}, Vec2{5, 5}, Vec2{5, -5}, Vec2{-5, -5}}) outline.AddPoint(p);
    // Called last, once the points, thickness and colour are all set.
    outline.Build();
    GameObject& sparks = rt.CurrentScene().CreateObject("Sparks");
    // Lands on pixel (170, 30), clear of the outline; the figure below is centred on (30, 170).
    sparks.GetTransform().LocalPosition = {0.7f, 0.7f, 0};
    auto& burst = sparks.AddComponent<ParticleBurst>();
    burst.StartColor = Red;
    burst.sprite = square;
    // No time passes between this call and the drawing, so the particles are still where they
    // started.
    burst.Play();
    GameObject& figure = rt.CurrentScene().CreateObject("Figure");
    figure.GetTransform().LocalPosition = {-0.7f, -0.7f, 0};
    figure.GetTransform().LocalScale = {0.2f, 0.2f, 1};
    figure.AddComponent<Skeleton>().SetAnimation(0, "idle", true);

    const Bitmap frame = Draw();
    EXPECT_TRUE(Near(At(frame, 100, 50), Green)) << "top edge of the loop";
    EXPECT_TRUE(Near(At(frame, 150, 120), Green)) << "right edge";
    EXPECT_TRUE(Near(At(frame, 100, 100), Back)) << "the loop is only a band";
    EXPECT_TRUE(Near(At(frame, 170, 30), Red)) << "the burst starts at its object";
    // This second drawer draws nothing; it only supplies the body colour to compare with.
    SceneDrawer drawer(*renderer, {});
    EXPECT_TRUE(Near(At(frame, 38, 175), drawer.Figures.Body, 24)) << "the figure's body, beside its belly";
}

TEST_F(SceneDrawerTest, CanvasesBelowZeroLieBehindTheWorldTheOthersOnTop) {
    ImageAt(CanvasWithRoot(-1).Object(), {200, 200}, {100, 100}, Red);
    SpriteAt({0, 0, 0}, Green);
    ImageAt(CanvasWithRoot(2).Object(), {20, 20}, {100, 100}, Blue);
    const Bitmap frame = Draw();
    EXPECT_TRUE(Near(At(frame, 10, 10), Red));
    // The blue image covers only 90..110, so column 80 shows the sprite, which itself lies over
    // the red canvas.
    EXPECT_TRUE(Near(At(frame, 80, 100), Green));
    EXPECT_TRUE(Near(At(frame, 100, 100), Blue));
}

// An opaque picture over the whole screen hides the backdrop, so the frame is not cleared first;
// one see-through texel is enough for the backdrop to be laid down as always.
TEST_F(SceneDrawerTest, OnlyAWhollyOpaqueFullScreenPictureStandsInForTheBackdrop) {
    std::array<uint8_t, 4 * 4 * 4> solid{}, veiled{};
    solid.fill(255);
    veiled.fill(255);
    // Byte 3 is the alpha of the first texel; the colours stay white, so the two pictures differ
    // in this one value.
    veiled[3] = 0;  // the top-left texel
    const Sprite* sky = atlas.Add("sky", 4, 4, solid.data());
    const Sprite* veil = atlas.Add("veil", 4, 4, veiled.data());
    // SetUp uploaded the atlas before these two pictures were in it.
    ASSERT_TRUE(atlas.Upload(*renderer));
    EXPECT_TRUE(sky->Opaque);
    EXPECT_FALSE(veil->Opaque);

    Image& picture = ImageAt(CanvasWithRoot(-1).Object(), {200, 200}, {100, 100}, Color::White());
    for (const Sprite* sprite : {veil, sky}) {
        picture.sprite = sprite;
        // If the drawer skipped its clear for the veiled picture as well, this red would show
        // through the see-through texel.
        renderer->Clear(Red);  // what the last frame left
        const Bitmap frame = Draw();
        EXPECT_TRUE(Near(At(frame, 150, 150), Color::White())) << sprite->Name;
        // Each texel covers 50 x 50 pixels, so (10, 10) lies in the one that may be see-through,
        // and (150, 150) in an opaque one for both pictures.
        EXPECT_TRUE(Near(At(frame, 10, 10), sprite == veil ? Back : Color::White())) << sprite->Name;
    }
}

TEST_F(SceneDrawerTest, ImagesFillFromTheLeftAndGroupsFadeEverythingUnderThem) {
    GameObject& root = CanvasWithRoot(0).Object();
    Image& bar = ImageAt(root, {100, 20}, {100, 150}, Blue);  // y up: 40 px from the top
    // The bar spans x 50..150, so a quarter of it ends at 75: columns 55 and 70 are filled and 80
    // is not.
    bar.FillAmount = 0.25f;
    GameObject& faded = Element(root, {200, 100}, {100, 50}).Object();
    // The alpha is set on the parent only. The image keeps its opaque white, so any fading must
    // come down from the group.
    faded.AddComponent<CanvasGroup>().Alpha = 0.5f;
    // The centre counts from the group's bottom left corner, which is also the canvas's, so the
    // image is centred on pixel (100, 150).
    ImageAt(faded, {40, 40}, {100, 50}, Color::White());
    const Bitmap frame = Draw();
    EXPECT_TRUE(Near(At(frame, 55, 50), Blue));
    EXPECT_TRUE(Near(At(frame, 70, 50), Blue));
    EXPECT_TRUE(Near(At(frame, 80, 50), Back)) << "a quarter of the bar is drawn";
    const Pixel half = At(frame, 100, 150);
    // White mixed evenly with a background channel of 32 gives (255 + 32) / 2 = 143.
    EXPECT_NEAR(half[0], (255 + 0x20) / 2, 6) << "white at half alpha over the background";
}

TEST_F(SceneDrawerTest, AWorldClipShowsWhatIsUnderItOnlyInsideItsRectangle) {
    // The clip spans x -0.5..0.5, y -1..0.5: pixels 50..150 across, 50..200 down.
    GameObject& board = rt.CurrentScene().CreateObject("Board");
    board.AddComponent<WorldClip>(Vec2{-0.5f, -1}, Vec2{0.5f, 0.5f});
    // Two units each way cover the whole screen, so any edge seen in the red comes from the clip
    // and not from the sprite.
    GameObject& tall = SpriteAt({0, 0, 0}, Red, 1, {2, 2});
    tall.SetParent(&board);
    SpriteAt({0.75f, 0.75f, 0}, Green, 2);  // outside the clip, and not under it
    GameObject& inner = board.CreateChild("Inner");
    // It reaches far beyond the outer clip to the right and the top. Cut by that one it leaves
    // pixels 100..150 across and 50..200 down.
    inner.AddComponent<WorldClip>(Vec2{0, -1}, Vec2{2, 2});  // only the right half of the outer
    // The sprite sits on the same object as the clip, so a clip has to apply to its own object and
    // not just to the children.
    inner.AddComponent<SpriteRenderer>(square, 3).color = Blue;
    inner.GetComponent<SpriteRenderer>()->Size = {2, 2};
    const Bitmap frame = Draw();
    EXPECT_TRUE(Near(At(frame, 60, 100), Red));
    EXPECT_TRUE(Near(At(frame, 140, 100), Blue)) << "inside both clips";
    EXPECT_TRUE(Near(At(frame, 100, 40), Back)) << "above the clip";
    EXPECT_TRUE(Near(At(frame, 30, 100), Back)) << "left of the clip";
    EXPECT_TRUE(Near(At(frame, 170, 30), Green)) << "what lies outside any clip draws as before";
    // Red and blue together fill the outer clip exactly, 15000 pixels; a single row or column too
    // many or too few fails here, which the samples above could miss.
    EXPECT_EQ(Count(frame, Red) + Count(frame, Blue), 100 * 150);
}

TEST_F(SceneDrawerTest, AScrollAreaShowsItsContentOnlyInsideItsRect) {
    GameObject& root = CanvasWithRoot(0).Object();
    RectTransform& view = Element(root, {100, 100}, {100, 100});
    view.Object().AddComponent<ScrollRect>();
    // Centred in the view, it would reach from 10 to 190 both ways without clipping, while the
    // view covers 50..150. The two background samples below lie between those edges.
    ImageAt(view.Object(), {180, 180}, {50, 50}, Green);  // much larger than the view
    const Bitmap frame = Draw();
    EXPECT_TRUE(Near(At(frame, 100, 100), Green));
    EXPECT_TRUE(Near(At(frame, 40, 100), Back));
    EXPECT_TRUE(Near(At(frame, 100, 160), Back));
}

TEST_F(SceneDrawerTest, TextIsDrawnInItsColourAndGetsItsOutlineWhenAsked) {
    std::string error;
    auto font = Font::Load(FontWeight::Bold, error);
    ASSERT_TRUE(font) << error;
    // Must be the renderer that Draw uses, as the glyph page becomes a texture of that renderer.
    ASSERT_TRUE(font->Upload(*renderer));
    auto& text = Element(CanvasWithRoot(0).Object(), {180, 80}, {100, 100}).Object().AddComponent<Text>();
    text.Value = "42";
    text.FontSize = 60;
    text.color = Green;
    text.OutlineColor = Red;
    // Only the second font is given, so the text has to be drawn with that one.
    const DrawFonts fonts{nullptr, font.get()};
    const Bitmap plain = Draw(fonts);
    EXPECT_GT(Count(plain, Green), 300);
    // The outline colour is already set, so this shows that the colour alone does not switch the
    // outline on.
    EXPECT_EQ(Count(plain, Red), 0);
    text.Outline = true;
    const Bitmap outlined = Draw(fonts);
    // A wider tolerance than usual lets in outline pixels whose red is mixed with their
    // surroundings.
    EXPECT_GT(Count(outlined, Red, 30), 100);
    text.Value = "a line much too long for its box";
    const Bitmap shrunk = Draw(fonts);
    // The box spans x 10..190, so columns 5 and 195 lie just outside it. Every row is checked,
    // because the height of the shrunken line is not fixed here.
    for (int y = 0; y < 200; ++y) {
        EXPECT_FALSE(Near(At(shrunk, 5, y), Green)) << "a long text shrinks into its box";
        EXPECT_FALSE(Near(At(shrunk, 195, y), Green));
    }
}

TEST_F(SceneDrawerTest, AViewportPlacesTheScreenInTheOutputWithBarsAround) {
    std::string error;
    auto wide = SoftwareRenderer::Create(300, 200, error);
    ASSERT_TRUE(wide) << error;
    // Textures belong to the renderer they were uploaded to, so the second renderer needs the
    // atlas as well.
    ASSERT_TRUE(atlas.Upload(*wide));
    SpriteAt({0, 0, 0}, Green);
    SceneDrawer drawer(*wide, {});
    drawer.Letterbox = Blue;
    // The screen takes columns 50..250 of the 300, which leaves a bar of 50 pixels on each side
    // and puts the world's origin at column 150.
    drawer.Draw(rt.Scenes(), {50, 0, 200, 200});
    const Bitmap frame = wide->ReadPixels();
    EXPECT_TRUE(Near(At(frame, 150, 100), Green)) << "the world's origin in the viewport's centre";
    EXPECT_TRUE(Near(At(frame, 60, 10), Back));
    EXPECT_TRUE(Near(At(frame, 20, 100), Blue));
    EXPECT_TRUE(Near(At(frame, 280, 100), Blue));
}

TEST_F(SceneDrawerTest, TheBackgroundsFillTheBarsAroundALetterboxedScreen) {
    std::string error;
    auto wide = SoftwareRenderer::Create(300, 200, error);
    ASSERT_TRUE(wide) << error;
    ASSERT_TRUE(atlas.Upload(*wide));
    RectTransform& back = CanvasWithRoot(-1);
    // The two images are just as wide as the screen and meet at its middle, so colour found in the
    // bars must have been carried beyond their own edges.
    ImageAt(back.Object(), {200, 100}, {100, 50}, Red);     // the lower half of the screen
    ImageAt(back.Object(), {200, 100}, {100, 150}, Green);  // the upper half
    SpriteAt({0, 0, 0}, Blue);
    SceneDrawer drawer(*wide, {});
    // Letterbox is left at its default here; the colours expected in the bars come from the canvas
    // below zero.
    drawer.Draw(rt.Scenes(), {50, 0, 200, 200});
    const Bitmap frame = wide->ReadPixels();
    EXPECT_TRUE(Near(At(frame, 150, 100), Blue)) << "the world in the viewport as before";
    // Column 100 is inside the viewport but left of the sprite, which spans columns 125..175.
    EXPECT_TRUE(Near(At(frame, 100, 150), Red)) << "the background in the viewport as before";
    for (int x : {5, 295}) {
        // Top and bottom are checked in both bars, so one colour for a whole bar is not enough:
        // each half of the background has to continue at its own height.
        EXPECT_TRUE(Near(At(frame, x, 190), Red)) << "bar at x " << x << ", bottom";
        EXPECT_TRUE(Near(At(frame, x, 10), Green)) << "bar at x " << x << ", top";
    }
}

}  // namespace
}  // namespace chainfall::platform
