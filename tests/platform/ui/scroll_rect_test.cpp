/*
 * Drives a vertical scroll list with simulated touches and checks dragging, gliding, the
 * normalized position and which parts can be touched. The scene's helpers queue one input and then
 * step one frame, so a list has reacted by the time a test reads it. Positions are given in canvas
 * units and turned into pixels on the way in. At rest the viewport covers canvas y 560 to 1360,
 * and the content's offset runs from 0 at the top to 1200 at the bottom.
 */
#include "platform/ui/scroll_rect.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/runtime/runtime.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"

namespace chainfall::platform {
namespace {

// A 600x800 list in the middle of a half-size phone screen; its 2000-tall content hangs from the
// viewport's top, so it can scroll by 1200.
struct ScrollScene {
    // The height decides how far the list can scroll: content height minus the viewport's 800, or
    // nothing when the content is shorter.
    explicit ScrollScene(float contentHeight = 2000) {
        GameObject& root = runtime.CurrentScene().CreateObject("Canvas");
        root.AddComponent<Canvas>();
        GameObject& screen = root.CreateChild("Screen");
        screen.AddComponent<RectTransform>().Stretch();
        popup = &screen.CreateChild("Popup").AddComponent<RectTransform>();
        popup->Stretch();
        GameObject& list = popup->Object().CreateChild("List");
        viewport = &list.AddComponent<RectTransform>();
        viewport->SizeDelta = {600, 800};
        // The content has no graphic of its own, so this image is what a press on an empty part of
        // the list lands on.
        list.AddComponent<Image>();
        scroll = &list.AddComponent<ScrollRect>();
        content = &list.CreateChild("Content").AddComponent<RectTransform>();
        // Anchors and pivot on the top edge make the anchored y equal to the distance scrolled: 0
        // shows the top, and a larger value moves the content up. The anchors span the full width,
        // so sizeDelta adds nothing to it.
        content->AnchorMin = {0, 1};
        content->AnchorMax = {1, 1};
        content->Pivot = {.5f, 1};
        content->SizeDelta = {0, contentHeight};
        scroll->Content = content;
    }

    float Offset() const { return content->AnchoredPosition().y; }
    // Measured on the canvas, so unlike the offset it includes the scale of the popup.
    float ContentTop() const { return content->CanvasRect().y + content->CanvasRect().height; }
    // The fixed numbers hold only for the 540x960 screen below, where the canvas scale is 0.5:
    // canvas (540, 1260) becomes pixel (270, 330). They have to change together with the backend's
    // size.
    static Vec2 ScreenPoint(Vec2 canvas) { return {canvas.x / 2, 960 - canvas.y / 2}; }
    void Press(Vec2 canvas) {
        runtime.GetInput().Press(ScreenPoint(canvas));
        runtime.Step();
    }
    void MoveTo(Vec2 canvas) {
        runtime.GetInput().MoveTo(ScreenPoint(canvas));
        runtime.Step();
    }
    void Release() {
        runtime.GetInput().Release();
        runtime.Step();
    }
    // A steady drag upwards of `step` canvas units a frame, released at full speed.
    void Flick(float fromY, float step, int frames) {
        Press({540, fromY});
        // The moves start at step 1 because the press already used the starting point; the finger
        // ends at fromY + step * frames and is released there without a pause.
        for (int i = 1; i <= frames; ++i) MoveTo({540, fromY + step * float(i)});
        Release();
    }

    // Its initializer runs before the constructor's body, which needs the current scene to build
    // the objects the pointers below refer to.
    Runtime runtime{std::make_unique<HeadlessBackend>(Vec2{540, 960}), {}};
    RectTransform* popup = nullptr;
    RectTransform* viewport = nullptr;
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
};

TEST(ScrollRect, TheContentFollowsTheFingerWithinItsExtent) {
    ScrollScene list;
    list.Press({540, 960});
    list.MoveTo({540, 1060});
    EXPECT_FLOAT_EQ(list.Offset(), 100) << "finger up, content up";
    EXPECT_FLOAT_EQ(list.ContentTop(), 1460);
    // The finger goes 360 down while only 100 has been scrolled, so the offset stops at 0 and the
    // surplus is dropped.
    list.MoveTo({540, 700});
    EXPECT_FLOAT_EQ(list.Offset(), 0) << "the content's top never comes below the viewport's top";
    // This move is exactly 1200 up from y 700 and reaches the far end. Counted from the press at
    // 960 it would give only 940, so the drag has to add up movement frame by frame.
    list.MoveTo({540, 1900});
    EXPECT_FLOAT_EQ(list.Offset(), 1200);
    list.MoveTo({540, 1919});
    EXPECT_FLOAT_EQ(list.Offset(), 1200) << "nor its bottom above the viewport's bottom";
    EXPECT_FLOAT_EQ(list.content->CanvasRect().y, list.viewport->CanvasRect().y);
    list.Release();
    list.runtime.RunFrames(3);
    EXPECT_FLOAT_EQ(list.Offset(), 1200) << "released against the end, it stays";
    EXPECT_EQ(list.scroll->Velocity, 0);
}

TEST(ScrollRect, InertiaGlidesOnAndDiesAwayAfterRelease) {
    ScrollScene list;
    list.Flick(700, 10, 6);  // 600 units a second
    // The huge first step lets the opening comparison pass; after that each step is held against
    // the one before.
    float last = list.Offset(), lastStep = 1e9f;
    const float released = last;
    for (int frame = 0; frame < 30; ++frame) {
        list.runtime.Step();
        const float step = list.Offset() - last;
        EXPECT_GT(step, 0) << frame;
        EXPECT_LE(step, lastStep) << frame;
        last = list.Offset();
        lastStep = step;
    }
    list.runtime.RunSeconds(5);
    // Exactly zero, not merely small: the glide has to end, or the list would creep on for ever.
    EXPECT_EQ(list.scroll->Velocity, 0);
    const float rest = list.Offset();
    // The bounds are loose so the deceleration can be tuned a little. The flick itself scrolled
    // 60, so even a glide of 400 stays far from the end at 1200 and friction alone stops it.
    EXPECT_GT(rest - released, 200);
    EXPECT_LT(rest - released, 400);
    list.runtime.RunSeconds(1);
    EXPECT_EQ(list.Offset(), rest);

    list.Flick(700, 10, 6);
    list.Press({540, 700});  // a finger on a gliding list stops it
    // Read after the press has had its frame; from here on the held finger must keep the list in
    // place.
    const float caught = list.Offset();
    list.runtime.RunFrames(10);
    EXPECT_EQ(list.Offset(), caught);
}

// A window's motion events do not come every frame: the frame of the release often has none. That
// does not stop a fling; a finger that rests before lifting does.
TEST(ScrollRect, APauseOfAFrameKeepsTheFlingAndARestStopsIt) {
    struct Case {
        int stillFrames;
        bool glides;
    } cases[] = {{0, true}, {1, true}, {2, true}, {12, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stillFrames);
        ScrollScene list;
        list.Press({540, 700});
        for (int i = 1; i <= 6; ++i) list.MoveTo({540, 700 + 10.f * float(i)});
        // Moving to the point where the finger already is runs a frame without motion. At 60
        // frames a second, 12 of these are a rest of 0.2 seconds.
        for (int i = 0; i < c.stillFrames; ++i) list.MoveTo({540, 760});
        list.Release();
        const float released = list.Offset();
        list.runtime.RunSeconds(3);
        EXPECT_EQ(list.Offset() - released > 100, c.glides) << list.Offset() - released;
    }
}

TEST(ScrollRect, NormalizedPositionRoundTripsAndClamps) {
    struct Case {
        float set, offset, get;
    };
    // Position 1 is the top and 0 the bottom, so the offset is (1 - position) * 1200: 0.25 gives
    // 0.75 * 1200 = 900. Values outside 0 to 1 end at the nearer limit, and reading back gives the
    // clamped value.
    for (const Case& c : {Case{1, 0, 1}, Case{0, 1200, 0}, Case{0.25f, 900, 0.25f}, Case{0.5f, 600, 0.5f},
                          Case{1.5f, 0, 1}, Case{-1, 1200, 0}}) {
        SCOPED_TRACE(c.set);
        ScrollScene list;
        list.scroll->SetVerticalNormalizedPosition(c.set);
        EXPECT_FLOAT_EQ(list.Offset(), c.offset);
        EXPECT_FLOAT_EQ(list.scroll->VerticalNormalizedPosition(), c.get);
    }

    ScrollScene centred;  // the same list with its content centred on the viewport
    centred.content->AnchorMin = centred.content->AnchorMax = centred.content->Pivot = {.5f, .5f};
    centred.content->SizeDelta = {600, 2000};
    // The content overhangs the viewport by 600 at both ends, which is halfway although its
    // anchored y is 0. The position therefore has to come from where the rects lie and not from
    // the anchored value alone.
    EXPECT_FLOAT_EQ(centred.scroll->VerticalNormalizedPosition(), 0.5f);
    centred.scroll->SetVerticalNormalizedPosition(1);
    EXPECT_FLOAT_EQ(centred.ContentTop(), centred.viewport->CanvasRect().y + 800);

    ScrollScene shortList(500);
    shortList.Press({540, 960});
    shortList.MoveTo({540, 1200});
    EXPECT_FLOAT_EQ(shortList.Offset(), 0) << "content that fits stays at the top";
    // With no distance to scroll, even asking for the bottom leaves the content where it is.
    shortList.scroll->SetVerticalNormalizedPosition(0);
    EXPECT_FLOAT_EQ(shortList.Offset(), 0);
}

TEST(ScrollRect, AScaledPopupStillScrollsUnderTheFinger) {
    ScrollScene list;
    list.popup->GetTransform().LocalScale = {0.5f, 0.5f, 1};
    const float top = list.ContentTop();
    list.Press({540, 960});
    list.MoveTo({540, 1060});
    // The content keeps pace with the finger on the canvas. Inside the popup, scaled to 0.5, its
    // own offset has to change by 200 to achieve that.
    EXPECT_FLOAT_EQ(list.ContentTop() - top, 100);
    list.Release();
    list.scroll->SetVerticalNormalizedPosition(0);
    EXPECT_FLOAT_EQ(list.Offset(), 1200) << "the extent does not depend on the scale";
    list.popup->GetTransform().LocalScale = {0, 0, 1};  // the first frame of a show animation
    // At scale 0 the viewport and the content have no height on the canvas. The offset must
    // survive these frames without being clamped to 0 or turning into NaN.
    list.runtime.RunFrames(2);
    EXPECT_FLOAT_EQ(list.Offset(), 1200);
}

TEST(ScrollRect, OnlyTheVisiblePartOfTheContentTakesTouches) {
    ScrollScene list;
    // Buttons hang from the content's top edge, so one at fromTop sits at canvas y 1360 - fromTop
    // plus the offset scrolled. The listener keeps a reference to the counter, which has to
    // outlive the touches.
    auto addButton = [&](const char* name, float fromTop, int& clicks) {
        GameObject& object = list.content->Object().CreateChild(name);
        auto& rect = object.AddComponent<RectTransform>();
        rect.AnchorMin = rect.AnchorMax = {.5f, 1};
        rect.SizeDelta = {200, 100};
        rect.SetAnchoredPosition({0, -fromTop});
        object.AddComponent<Image>();
        object.AddComponent<Button>().AddListener([&clicks] { ++clicks; });
        return &object;
    };
    int firstClicks = 0, hiddenClicks = 0;
    GameObject* first = addButton("Level1", 100, firstClicks);     // canvas y 1260
    GameObject* hidden = addButton("Level9", 1000, hiddenClicks);  // canvas y 360, under the viewport
    Runtime& runtime = list.runtime;
    EXPECT_EQ(runtime.Ui().Pick(ScrollScene::ScreenPoint({540, 1260}), runtime.Scenes()), first);
    EXPECT_EQ(runtime.Ui().Pick(ScrollScene::ScreenPoint({540, 360}), runtime.Scenes()), nullptr);
    // Half of 1200 moves the content up by 600, bringing the hidden button from y 360 to 960.
    list.scroll->SetVerticalNormalizedPosition(0.5f);  // now at canvas y 960
    EXPECT_EQ(runtime.Ui().Pick(ScrollScene::ScreenPoint({540, 960}), runtime.Scenes()), hidden);

    list.scroll->SetVerticalNormalizedPosition(1);
    list.Press({540, 1260});
    list.Release();
    EXPECT_EQ(firstClicks, 1);
    list.Press({540, 1240});
    list.MoveTo({540, 1300});  // the button moves along with the finger...
    // The button was carried from y 1260 to 1320 and covers 1270 to 1370, so the finger at 1300 is
    // still over it. Only the drag can be the reason for no click.
    list.Release();
    EXPECT_EQ(firstClicks, 1) << "...but a drag is a scroll, not a click";
    EXPECT_EQ(hiddenClicks, 0);
}

}  // namespace
}  // namespace chainfall::platform
