/*
 * Checks four scene components through what can be read from them: camera conversions and the
 * choice of main camera, the mesh of a border outline, the timing of skeleton tracks and the clips
 * of an animator. Expected values are worked out by hand from lengths, sizes and delays, and
 * several tests run a table of cases through the same steps. Skeleton tests advance a bare scene
 * in frames of 1/60 s, while most animator tests need a whole runtime, because clips run on its
 * tweens.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/runtime.h"
#include "platform/scene/animator.h"
#include "platform/scene/border_outline.h"
#include "platform/scene/camera.h"
#include "platform/scene/skeleton.h"

namespace chainfall::platform {
namespace {

// ---- camera ----

TEST(Camera, ScreenAndWorldRoundTripAtEveryZoom) {
    Runtime runtime(std::make_unique<HeadlessBackend>(Vec2{540, 960}), {});
    GameObject& eye = runtime.CurrentScene().CreateObject("Camera");
    eye.GetTransform().LocalPosition = {1, 2, -10};
    Camera& camera = eye.AddComponent<Camera>();
    for (float size : {5.f, 2.5f, 10.f}) {
        SCOPED_TRACE(size);
        camera.OrthographicSize = size;
        const float ppu = 960 / (2 * size);  // half the screen height shows `size` units
        EXPECT_FLOAT_EQ(camera.PixelsPerUnit(), ppu);
        // The camera's own x and y must land in the middle of the 540 by 960 screen, whatever the
        // zoom.
        const Vec2 centre = camera.WorldToScreen({1, 2, 0});
        EXPECT_FLOAT_EQ(centre.x, 270);
        EXPECT_FLOAT_EQ(centre.y, 480);
        const Vec2 upRight = camera.WorldToScreen({2, 3, 0});
        EXPECT_FLOAT_EQ(upRight.x, 270 + ppu) << "world x grows to the right";
        EXPECT_FLOAT_EQ(upRight.y, 480 - ppu) << "world y grows up, screen y down";
        const Vec2 corner = camera.ScreenToWorld({0, 0});
        // Half the width shown is the size times the screen's aspect. For size 5 that is 2.8125,
        // so the top left corner is at (1 - 2.8125, 2 + 5) = (-1.8125, 7).
        EXPECT_FLOAT_EQ(corner.x, 1 - size * 540.f / 960.f);
        EXPECT_FLOAT_EQ(corner.y, 2 + size);
        for (Vec3 p : {Vec3{0, 0, 0}, Vec3{-3.5f, 7.25f, 0}, Vec3{12, -4, 0}}) {
            const Vec2 back = camera.ScreenToWorld(camera.WorldToScreen(p));
            EXPECT_NEAR(back.x, p.x, 1e-4f);
            EXPECT_NEAR(back.y, p.y, 1e-4f);
        }
    }
}

TEST(Camera, MainIsTheFirstEnabledCamera) {
    Runtime runtime(std::make_unique<HeadlessBackend>(), {});
    Camera& board = runtime.CurrentScene().CreateObject("Board").AddComponent<Camera>();
    Camera& other = runtime.CurrentScene().CreateObject("Other").AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), &board);
    // An inactive object's camera is passed over, and a destroyed one is dropped at once, with no
    // sweep in between.
    board.Object().SetActive(false);
    EXPECT_EQ(Camera::Main(), &other);
    GameObject::Destroy(other.Object());
    EXPECT_EQ(Camera::Main(), nullptr);
}

// ---- border outline ----

// The summed area of the triangles from index `first` on (`count` indices; all when 0).
float MeshArea(const BorderOutline& outline, size_t first = 0, size_t count = 0) {
    const auto& v = outline.Vertices();
    const auto& idx = outline.Indices();
    // Held to the end of the list, and the loop takes whole triangles only, so a range that runs
    // over is cut short.
    const size_t end = count == 0 ? idx.size() : std::min(idx.size(), first + count);
    float area = 0;
    for (size_t i = first; i + 3 <= end; i += 3) {
        const Vec2 a = v[size_t(idx[i])], b = v[size_t(idx[i + 1])], c = v[size_t(idx[i + 2])];
        // Half the cross product of two edges, made positive so that the winding does not matter.
        // Areas are added up one by one, so overlapping triangles make the sum too large instead
        // of hiding each other.
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    return area;
}

// Adds the four corners counter-clockwise, y pointing up, and leaves the loop open for the caller
// to end or build.
void AddSquare(BorderOutline& outline, Vec2 origin, float side) {
    outline.AddPoint(origin);
    outline.AddPoint(origin + Vec2{side, 0});
    outline.AddPoint(origin + Vec2{side, side});
    outline.AddPoint(origin + Vec2{0, side});
}

// How far a vertex lies outside a square's edge (negative: inside), for a square at `origin`.
float OutsideSquare(Vec2 p, Vec2 origin, float side) {
    const Vec2 centre = origin + Vec2{side / 2, side / 2};
    // The larger of the two distances from the centre, less half a side. For the unit square at
    // the origin, (1.1, 1.1) gives 0.6 - 0.5 = 0.1.
    return std::max(std::fabs(p.x - centre.x), std::fabs(p.y - centre.y)) - side / 2;
}

// The scene is declared first because the outline is created in it, and members are set up in the
// order they are declared.
struct OutlineFixture : ::testing::Test {
    Scene scene{"outline"};
    BorderOutline& outline = scene.CreateObject("Border").AddComponent<BorderOutline>();
};

TEST_F(OutlineFixture, ASquareGivesAClosedBandCentredOnItsEdges) {
    outline.Thickness = 0.2f;
    AddSquare(outline, {0, 0}, 1);
    outline.Build();
    // Two vertices for each of the four corners, and two triangles for each of the four edges: 4 *
    // 2 * 3 = 24 indices.
    ASSERT_EQ(outline.Vertices().size(), 8u);
    ASSERT_EQ(outline.Indices().size(), 24u);
    for (size_t i = 0; i < 8; ++i) {
        const Vec2 v = outline.Vertices()[i];
        SCOPED_TRACE(i);
        // Sharp corners: each vertex is off both edges of its corner by half the thickness.
        EXPECT_NEAR(OutsideSquare(v, {0, 0}, 1), i % 2 == 0 ? 0.1f : -0.1f, 1e-5f);
        // The corners have whole coordinates, so the distance to the nearest whole number is the
        // offset along each axis. Checking both axes rules out a vertex that is right on one edge
        // and wrong on the other.
        EXPECT_NEAR(std::fabs(v.x - std::round(v.x)), 0.1f, 1e-5f);
        EXPECT_NEAR(std::fabs(v.y - std::round(v.y)), 0.1f, 1e-5f);
    }
    for (int index : outline.Indices()) EXPECT_TRUE(index >= 0 && index < 8);
    // No gap and no overlap: the triangles cover exactly the band between 1.2 and 0.8 squares.
    EXPECT_NEAR(MeshArea(outline), 1.2f * 1.2f - 0.8f * 0.8f, 1e-4f);
}

TEST_F(OutlineFixture, LoopsAreBuiltApartAndRepeatedOrTooFewPointsAreHarmless) {
    outline.Thickness = 0.2f;
    AddSquare(outline, {0, 0}, 1);
    outline.EndLoop();
    outline.EndLoop();  // an empty loop
    AddSquare(outline, {5, 0}, 2);
    const int extra = outline.AddPoint({5, 1});  // a stray point on the second loop's left edge...
    // The point is taken out by the index AddPoint returned, while its loop is still open.
    outline.RemovePoint(extra);                  // ...taken back
    outline.EndLoop();
    outline.AddPoint({9, 9});  // two points make no loop
    outline.AddPoint({9, 10});
    outline.Build();
    // Eight vertices for each of the two squares and none for the empty loop or the two loose
    // points.
    ASSERT_EQ(outline.Vertices().size(), 16u);
    ASSERT_EQ(outline.Indices().size(), 48u);
    // The first 24 indices stay within the first square's vertices and the rest within the
    // second's, so no triangle joins the two loops.
    for (size_t i = 0; i < 24; ++i) EXPECT_LT(outline.Indices()[i], 8);
    for (size_t i = 24; i < 48; ++i) EXPECT_GE(outline.Indices()[i], 8);
    EXPECT_NEAR(MeshArea(outline, 0, 24), 1.2f * 1.2f - 0.8f * 0.8f, 1e-4f);
    // The second square has side 2, so its band lies between squares of side 2.2 and 1.8: 4.84 -
    // 3.24 = 1.6.
    EXPECT_NEAR(MeshArea(outline, 24, 24), 2.2f * 2.2f - 1.8f * 1.8f, 1e-4f);

    outline.Clear();
    AddSquare(outline, {0, 0}, 1);
    // A repeated point makes an edge of length zero, which has no direction to offset the corner
    // by. The outline must come out as if the point were given once.
    outline.AddPoint({0, 1});  // the last corner twice
    outline.Build();
    for (const Vec2& v : outline.Vertices())
        EXPECT_LE(OutsideSquare(v, {0, 0}, 1), 0.1f + 1e-5f) << "no spike";
    EXPECT_NEAR(MeshArea(outline), 1.2f * 1.2f - 0.8f * 0.8f, 1e-4f);
}

// ---- skeleton ----

void Advance(Scene& scene, float seconds) {
    // Rounded to whole frames, so 0.1 s is 6 frames and float error cannot drop one. A time of
    // zero runs none.
    for (int frame = 0, frames = int(std::lround(seconds * 60)); frame < frames; ++frame)
        scene.UpdateBehaviours(1.f / 60);
}

TEST(Skeleton, AQueuedAnimationStartsWhenTheCurrentOneEndsPlusItsDelay) {
    // startsAfter is counted from the moment "wave" is queued, not from the start of the current
    // animation.
    struct Case {
        const char* name;
        const char* current;
        bool loop;
        float playedFor, delay, startsAfter;
    };
    // What is left of the current animation plus the delay gives the start. Queued 0.4 s into the
    // 0.5 s jump, 0.1 s is left; when the jump is already over, the delay alone counts. At 0.25 s
    // into the 1 s loop, 0.75 s is left, so a delay of 0.4 gives 1.15 and one of 1.5 gives 2.25.
    const Case cases[] = {
        {"after a one-shot", "jump", false, 0, 0, 0.5f},
        {"a delay after a one-shot", "jump", false, 0, 0.3f, 0.8f},
        {"queued late in a one-shot", "jump", false, 0.4f, 0, 0.1f},
        {"after a one-shot already over", "jump", false, 0.7f, 0.2f, 0.2f},
        {"at the end of the loop in progress", "idle", true, 0.25f, 0.4f, 1.15f},
        {"a delay longer than the loop", "idle", true, 0.25f, 1.5f, 2.25f},
        {"on an empty track", "", false, 0, 0.3f, 0.3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene("skeleton");
        Skeleton& skeleton = scene.CreateObject("Hero").AddComponent<Skeleton>();
        skeleton.SetDuration("jump", 0.5f);
        skeleton.SetDuration("idle", 1);
        // An empty name stands for a track on which nothing has been played.
        if (*c.current) skeleton.SetAnimation(1, c.current, c.loop);
        Advance(scene, c.playedFor);
        skeleton.AddAnimation(1, "wave", false, c.delay);
        Advance(scene, c.startsAfter - 0.05f);
        // Just before the start the old animation is still reported, even when it is a one-shot
        // that has already ended.
        EXPECT_EQ(skeleton.CurrentAnimation(1), c.current);
        Advance(scene, 0.1f);
        EXPECT_EQ(skeleton.CurrentAnimation(1), "wave");
        EXPECT_FALSE(skeleton.GetTrack(1)->Loop);
        // The checks straddle the start by 0.05 s on each side, so the new animation should have
        // run for about that long. The tolerance is a little more than one frame.
        EXPECT_NEAR(skeleton.GetTrack(1)->Time, 0.05f, 0.02f);
        EXPECT_EQ(skeleton.CurrentAnimation(0), "") << "other tracks are untouched";
    }
}

TEST(Skeleton, SettingAnAnimationDropsTheQueuedOne) {
    Scene scene("skeleton");
    Skeleton& skeleton = scene.CreateObject("Hero").AddComponent<Skeleton>();
    skeleton.SetAnimation(0, "idle", true);
    skeleton.AddAnimation(0, "wave", false);
    // Replaces both the running "idle" and the "wave" waiting behind it.
    skeleton.SetAnimation(0, "jump", false);
    Advance(scene, 3);
    EXPECT_EQ(skeleton.CurrentAnimation(0), "jump");
    skeleton.SetAnimation(-1, "idle", true);  // no such track
    EXPECT_EQ(skeleton.GetTrack(-1), nullptr);
}

// A looping track wraps at its own animation's length, whichever way the animation came to it
// and whenever its length was given.
TEST(Skeleton, ALoopWrapsAtTheLengthOfTheAnimationNowPlaying) {
    using Step = void (*)(Skeleton&);
    // wrapsAt is counted from the start of the case, so it includes the time a queued animation
    // spends waiting.
    struct Case {
        const char* name;
        Step play;   // at the start
        Step later;  // once it has played 0.6 s
        float wrapsAt;
    };
    const Step none = [](Skeleton&) {};
    // "spin" lasts 0.4 s and "idle" 1 s, so "idle" queued behind "spin" wraps at 0.4 + 1 = 1.4. In
    // the last three cases a length is set at 0.6 s into play, before the wrap that is expected,
    // and it must count only if it belongs to the animation now playing.
    const Case cases[] = {
        {"set", [](Skeleton& s) { s.SetAnimation(0, "idle", true); }, none, 1},
        {"set over another",
         [](Skeleton& s) { s.SetAnimation(0, "spin", true), s.SetAnimation(0, "idle", true); }, none, 1},
        {"queued after another",
         [](Skeleton& s) { s.SetAnimation(0, "spin", true), s.AddAnimation(0, "idle", true); }, none, 1.4f},
        {"its length given after it started", [](Skeleton& s) { s.SetAnimation(0, "walk", true); },
         [](Skeleton& s) { s.SetDuration("walk", 0.8f); }, 0.8f},
        {"its length changed after it started", [](Skeleton& s) { s.SetAnimation(0, "idle", true); },
         [](Skeleton& s) { s.SetDuration("idle", 0.7f); }, 0.7f},
        {"another's length changed", [](Skeleton& s) { s.SetAnimation(0, "idle", true); },
         [](Skeleton& s) { s.SetDuration("spin", 0.7f); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene("skeleton");
        Skeleton& skeleton = scene.CreateObject("Hero").AddComponent<Skeleton>();
        skeleton.SetDuration("idle", 1);
        skeleton.SetDuration("spin", 0.4f);
        c.play(skeleton);
        Advance(scene, 0.6f);
        c.later(skeleton);
        Advance(scene, c.wrapsAt - 0.6f - 0.05f);
        // Tells the right length from one left over from "spin": 0.95 s into "idle", a wrap at 0.4
        // s would leave the time near 0.15.
        EXPECT_GT(skeleton.GetTrack(0)->Time, 0.3f) << "not wrapped yet";
        Advance(scene, 0.1f);
        EXPECT_LT(skeleton.GetTrack(0)->Time, 0.1f) << "wrapped at its length";
    }
}

// ---- animator ----

struct AnimatorFixture : ::testing::Test {
    // Members are set up in this order, and each of the two references below depends on the one
    // before it.
    Runtime runtime{std::make_unique<HeadlessBackend>(), {}};
    GameObject& tile = runtime.CurrentScene().CreateObject("Tile");
    Animator& animator = tile.AddComponent<Animator>();
    Vec3 Scale() const { return tile.GetTransform().LocalScale; }
};

TEST_F(AnimatorFixture, ANewTriggerStopsTheRunningClip) {
    bool slowFinished = false;
    // Lasts 1 s and is interrupted after 0.3 s. The test later runs for more than 2 s, so the flag
    // would be set if the clip had been left running.
    animator.SetClip("Slow", [&](GameObject&, TweenManager& tweens) {
        return tweens.To([](float) {}, 1).OnComplete([&] { slowFinished = true; });
    });
    animator.SetTrigger("Slow");
    runtime.RunSeconds(0.3f);
    animator.SetTrigger("Pressed");
    runtime.RunFrames(3);
    EXPECT_GT(Scale().x, 1.02f);
    animator.SetTrigger("Idle");
    runtime.RunSeconds(2);
    EXPECT_FALSE(slowFinished);
    EXPECT_EQ(animator.State(), "Idle");
    EXPECT_FLOAT_EQ(Scale().x, 1) << "the grow of Pressed did not carry on under Idle";
    // An unknown trigger leaves the state as it was.
    animator.SetTrigger("NoSuchClip");
    EXPECT_EQ(animator.State(), "Idle");
}

TEST_F(AnimatorFixture, PopEndsAtRestWhateverItInterrupts) {
    struct Case {
        const char* before;
        int frames;
    };
    // Each case stops the earlier clip after a few frames, so Pop starts from whatever scale that
    // clip had reached. The first case has nothing to interrupt.
    for (const Case& c :
         {Case{"", 0}, Case{"Pressed", 4}, Case{"Pop", 5}, Case{"Falling", 2}, Case{"Achieved", 7}}) {
        SCOPED_TRACE(c.before);
        // The same tile and animator serve every case, so the scale is put back to rest first.
        tile.GetTransform().LocalScale = {1, 1, 1};
        if (*c.before) animator.SetTrigger(c.before);
        runtime.RunFrames(c.frames);
        animator.SetTrigger("Pop");
        float furthest = 0;
        for (int frame = 0; frame < 30; ++frame) {
            runtime.Step();
            // Tracks the largest departure from rest along the way. The final scale alone would
            // also be right for a clip that did nothing.
            furthest = std::max(furthest, std::fabs(Scale().x - 1));
        }
        EXPECT_GT(furthest, 0.05f) << "it did pop";
        EXPECT_FLOAT_EQ(Scale().x, 1);
        EXPECT_FLOAT_EQ(Scale().y, 1);
    }
}

// The stock clips are shared by every animator: replacing one changes that animator alone.
TEST_F(AnimatorFixture, AClipSetUnderAStockNameReplacesItForThatAnimatorAlone) {
    GameObject& other = runtime.CurrentScene().CreateObject("Other");
    Animator& stock = other.AddComponent<Animator>();
    int custom = 0;
    animator.SetClip("Pressed", [&](GameObject&, TweenManager& tweens) {
        ++custom;
        // A clip that leaves the scale alone, so any growth of this tile could come only from the
        // stock clip.
        return tweens.To([](float) {}, 0.1f);
    });
    animator.SetTrigger("Pressed");
    stock.SetTrigger("Pressed");
    runtime.RunFrames(3);
    EXPECT_EQ(custom, 1);
    EXPECT_FLOAT_EQ(Scale().x, 1) << "the replaced clip ran the stock grow";
    EXPECT_GT(other.GetTransform().LocalScale.x, 1.02f) << "the other animator lost the stock clip";
    // Created after the replacement, so it would pick up the custom clip if the shared set had
    // been changed. The counter staying at 1 confirms that it did not.
    Animator& later = runtime.CurrentScene().CreateObject("Later").AddComponent<Animator>();
    later.SetTrigger("Pressed");
    runtime.RunFrames(3);
    EXPECT_EQ(custom, 1);
    EXPECT_GT(later.Object().GetTransform().LocalScale.x, 1.02f);
}

TEST(Animator, ATriggerOnAStoppedAnimatorOnlyRecordsTheState) {
    Scene scene("no runtime");  // no tweens to run clips with
    Animator& animator = scene.CreateObject("Tile").AddComponent<Animator>();
    animator.SetTrigger("Pop");
    EXPECT_EQ(animator.State(), "Pop");

    Runtime runtime(std::make_unique<HeadlessBackend>(), {});
    Animator& disabled = runtime.CurrentScene().CreateObject("Tile").AddComponent<Animator>();
    // This time there are tweens to run on, but the animator is off: the state is recorded and no
    // tween is started.
    disabled.SetEnabled(false);
    disabled.SetTrigger("Pressed");
    EXPECT_EQ(disabled.State(), "Pressed");
    EXPECT_EQ(runtime.Tweens().ActiveCount(), 0u);
}

}  // namespace
}  // namespace chainfall::platform
