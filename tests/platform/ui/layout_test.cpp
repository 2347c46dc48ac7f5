/*
 * Checks how anchors, pivots, sizes and nested scales become rectangles on a canvas, and how
 * canvas units map to screen pixels. Tests build a scene with a canvas and a stretched screen, set
 * layout fields on rects below it and read the result at once, without running a frame, so the
 * layout has to follow from the fields and the parent chain as they stand. Canvas space starts at
 * the bottom left with y up; at the default size it is 1080x1920 and its centre is (540, 960).
 */
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <memory>

#include "platform/runtime/runtime.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace chainfall::platform {
namespace {

// The tolerance of a thousandth of a unit absorbs the rounding of chained float arithmetic while
// still catching an error of a visible size.
void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

// A canvas with a stretched "Screen" under it, the way every screen of the game is built.
struct CanvasScene {
    // The default screen has the reference size, so the scale factor is 1 and one canvas unit is
    // one pixel; tests of the factor pass another size.
    explicit CanvasScene(Vec2 screenSize = {1080, 1920})
        : runtime(std::make_unique<HeadlessBackend>(screenSize), {}),
          canvasObject(runtime.CurrentScene().CreateObject("Canvas")),
          canvas(canvasObject.AddComponent<Canvas>()),
          screen(canvasObject.CreateChild("Screen").AddComponent<RectTransform>()) {
        screen.Stretch();
    }

    // The new rect keeps its default layout: anchors and pivot in the middle and a size of
    // 100x100. Tests that set only some of the fields rely on these defaults in their expected
    // numbers.
    RectTransform& Add(GameObject& parent, const char* name) {
        return parent.CreateChild(name).AddComponent<RectTransform>();
    }

    // Members are initialised in the order they are declared, so the runtime has to stay first:
    // the three references below are taken from objects in its scene.
    Runtime runtime;
    GameObject& canvasObject;
    Canvas& canvas;
    RectTransform& screen;
};

TEST(RectTransform, AnchorsPivotAndStretchPlaceTheRectInItsParent) {
    struct Case {
        const char* name;
        Vec2 anchorMin, anchorMax, pivot, sizeDelta, position;
        Rect expected;
    };
    // The size is the anchor span times the parent's size plus sizeDelta, and position moves the
    // pivot away from its reference point between the anchors. For the bottom bar the width is
    // 1080 - 40 = 1040 and the pivot lies at x 540, so the left edge is 540 - 520 = 20. For the
    // top-left corner the pivot lands on (20, 1920 - 30) and the rect hangs 100 below it, giving y
    // 1790.
    const Case cases[] = {
        {"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {100, 100}, {0, 0}, {490, 910, 100, 100}},
        {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {200, 100}, {20, -30}, {20, 1790, 200, 100}},
        {"pivot at its bottom-right", {.5f, .5f}, {.5f, .5f}, {1, 0}, {100, 50}, {0, 0}, {440, 960, 100, 50}},
        {"bottom bar stretched across", {0, 0}, {1, 0}, {.5f, 0}, {-40, 150}, {0, 10}, {20, 10, 1040, 150}},
        {"stretched with margins", {0, 0}, {1, 1}, {.5f, .5f}, {-100, -200}, {0, 0}, {50, 100, 980, 1720}},
        {"stretched and shifted", {0, 0}, {1, 1}, {0, 0}, {-100, -200}, {30, 40}, {30, 40, 980, 1720}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CanvasScene ui;
        RectTransform& rect = ui.Add(ui.screen.Object(), c.name);
        rect.AnchorMin = c.anchorMin;
        rect.AnchorMax = c.anchorMax;
        rect.Pivot = c.pivot;
        rect.SizeDelta = c.sizeDelta;
        rect.SetAnchoredPosition(c.position);
        ExpectRect(rect.CanvasRect(), c.expected);
        // A child filling it has the same rect.
        RectTransform& fill = ui.Add(rect.Object(), "fill");
        fill.Stretch();
        ExpectRect(fill.CanvasRect(), c.expected);
    }
}

// A popup's show animation scales its root from 0 to 1: everything inside shrinks towards the
// root's pivot, not towards its own.
TEST(RectTransform, ChildrenScaleAroundTheScaledRootsPivot) {
    for (float scale : {1.f, 0.5f, 0.f}) {
        SCOPED_TRACE(scale);
        CanvasScene ui;
        RectTransform& popup = ui.Add(ui.screen.Object(), "Popup");
        popup.SizeDelta = {800, 1000};
        popup.GetTransform().LocalScale = {scale, scale, 1};
        RectTransform& close = ui.Add(popup.Object(), "Close");
        // With anchors and pivot all in the top-right corner, the button's corner sits 10 units
        // inside the popup's. From the popup's centre that is (400 - 10, 500 - 10), and taking off
        // the default size of 100 gives (290, 390).
        close.AnchorMin = close.AnchorMax = close.Pivot = {1, 1};
        close.SetAnchoredPosition({-10, -10});
        RectTransform& icon = ui.Add(close.Object(), "Icon");
        icon.SizeDelta = {40, 40};

        // Unscaled, the close button's bottom-left is (290, 390) from the popup's centre (540, 960).
        ExpectRect(close.CanvasRect(), {540 + 290 * scale, 960 + 390 * scale, 100 * scale, 100 * scale});
        // The icon is centred in the 100x100 button, so its unscaled offset is 290 + 50 - 20 = 320
        // across and 390 + 50 - 20 = 420 up.
        ExpectRect(icon.CanvasRect(), {540 + 320 * scale, 960 + 420 * scale, 40 * scale, 40 * scale});
        // The icon has no scale of its own, so it reports the popup's, two levels up. At 0 each of
        // the rects collapses to a point at (540, 960), which must still be a finite position.
        EXPECT_FLOAT_EQ(icon.CanvasScale(), scale);
        ExpectRect(popup.CanvasRect(), {540 - 400 * scale, 960 - 500 * scale, 800 * scale, 1000 * scale});
    }
}

TEST(RectTransform, ANestedScaleMultipliesAndMovesAroundEachPivot) {
    CanvasScene ui;
    RectTransform& panel = ui.Add(ui.screen.Object(), "Panel");
    panel.SizeDelta = {600, 600};
    panel.Pivot = {0, 0};  // its bottom-left sits on the canvas centre and stays there
    panel.GetTransform().LocalScale = {0.5f, 0.5f, 1};
    RectTransform& badge = ui.Add(panel.Object(), "Badge");
    // The badge's size passes through both scales, 200 * 0.5 * 0.5 = 50, while its offset from the
    // panel's pivot passes only through the panel's. Its own scale shrinks it around its centre,
    // hence the 25 taken off each way.
    badge.SizeDelta = {200, 200};
    badge.GetTransform().LocalScale = {0.5f, 0.5f, 1};
    // The badge's centre sits at the panel's centre: (300, 300) from the panel's pivot, halved.
    ExpectRect(badge.CanvasRect(), {540 + 150 - 25, 960 + 150 - 25, 50, 50});
}

// Read in one walk, the centre and the scale are bit for bit the two separate answers, for
// scales that are flat, mirrored, uneven or not numbers, and with or without a canvas on top.
TEST(RectTransform, TheCentreAndScaleTogetherAreTheSameFloatsAsApart) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Each value serves as the outer and as the inner scale, so a zero or a NaN is tried both
    // above and below an ordinary one.
    const Vec3 scales[] = {{1, 1, 1},    {0, 1, 1},        {-1.5f, 0.25f, 1},
                           {0.3f, 3, 1}, {1e-7f, 1e7f, 1}, {nan, 1, 1}};
    for (bool onCanvas : {true, false}) {
        for (const Vec3& outer : scales) {
            for (const Vec3& inner : scales) {
                CanvasScene scene;
                GameObject& top =
                    onCanvas ? scene.screen.Object() : scene.runtime.CurrentScene().CreateObject("Loose");
                // The loose top object gets a rect too, so the chain above A differs only in
                // having no canvas at its end.
                if (!onCanvas) top.AddComponent<RectTransform>();
                RectTransform& a = scene.Add(top, "A");
                // Sizes, pivots and offsets without exact float values make a different order of
                // operations show up in the last bits.
                a.SizeDelta = {333.3f, 77.7f};
                a.Pivot = {0.1f, 0.9f};
                a.SetAnchoredPosition({12.34f, -56.7f});
                a.GetTransform().LocalScale = outer;
                GameObject& between = a.Object().CreateChild("NoRect");  // a level without a rect
                RectTransform& b = scene.Add(between, "B");
                b.AnchorMin = {0.2f, 0.3f};
                b.AnchorMax = {0.7f, 0.8f};
                b.SetAnchoredPosition({-3.3f, 9.9f});
                b.GetTransform().LocalScale = inner;
                for (const RectTransform* rect : {&a, &b}) {
                    const auto [centre, scale] = rect->CanvasCentreAndScale();
                    const Vec2 apart = rect->CanvasCentre();
                    const float scaleApart = rect->CanvasScale();
                    // Comparing bytes is stricter than comparing values and also works for NaN,
                    // which never equals itself; it tells 0 from -0 as well. Both ways of reading
                    // must therefore do the same arithmetic in the same order.
                    EXPECT_EQ(std::memcmp(&centre, &apart, sizeof apart), 0)
                        << onCanvas << " " << outer.x << " " << inner.x;
                    EXPECT_EQ(std::memcmp(&scale, &scaleApart, sizeof scale), 0)
                        << onCanvas << " " << outer.x << " " << inner.x;
                }
            }
        }
    }
}

TEST(Canvas, TheReferenceResolutionJustFitsTheScreen) {
    struct Case {
        Vec2 screen;
        float scale;
        Vec2 canvasSize;
    };
    // The factor is the smaller of width / 1080 and height / 1920, and the canvas size is the
    // screen divided by it. For 1920x1080 these are 1.778 and 0.5625, so the canvas becomes 1920 /
    // 0.5625 = 3413.333 wide and 1080 / 0.5625 = 1920 high.
    const Case cases[] = {
        {{540, 960}, 0.5f, {1080, 1920}},
        {{1080, 1920}, 1.f, {1080, 1920}},
        {{1080, 2340}, 1.f, {1080, 2340}},           // a tall phone gains height, keeps the full width
        {{1920, 1080}, 0.5625f, {3413.333f, 1920}},  // a wide window gains width
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.screen.x << "x" << c.screen.y);
        CanvasScene ui(c.screen);
        EXPECT_FLOAT_EQ(ui.canvas.ScaleFactor(), c.scale);
        EXPECT_NEAR(ui.canvas.Size().x, c.canvasSize.x, 1e-2f);
        EXPECT_NEAR(ui.canvas.Size().y, c.canvasSize.y, 1e-2f);
        // The stretched screen has to cover the whole canvas, including the part gained beyond the
        // reference size.
        ExpectRect(ui.screen.CanvasRect(), {0, 0, ui.canvas.Size().x, ui.canvas.Size().y});
    }
}

TEST(Canvas, ScreenPointsFlipToCanvasUnitsAndBack) {
    CanvasScene ui({540, 960});
    struct Case {
        Vec2 screen, canvas;
    };
    // Screen y runs down and canvas y runs up. At a factor of 0.5 the point (270, 240) becomes x =
    // 270 / 0.5 = 540 and y = (960 - 240) / 0.5 = 1440.
    for (const Case& c :
         {Case{{0, 0}, {0, 1920}}, Case{{540, 960}, {1080, 0}}, Case{{270, 240}, {540, 1440}}}) {
        const Vec2 canvas = ui.canvas.ScreenToCanvas(c.screen);
        EXPECT_FLOAT_EQ(canvas.x, c.canvas.x);
        EXPECT_FLOAT_EQ(canvas.y, c.canvas.y);
        const Vec2 back = ui.canvas.CanvasToScreen(canvas);
        EXPECT_FLOAT_EQ(back.x, c.screen.x);
        EXPECT_FLOAT_EQ(back.y, c.screen.y);
    }
}

}  // namespace
}  // namespace chainfall::platform
