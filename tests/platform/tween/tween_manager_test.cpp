/*
 * Steps a TweenManager in frames of 1/60 s and checks values, callbacks and handles after an exact
 * number of updates. The manager runs the tweens and moves them on in Update, while Tween and
 * Sequence are handles that may outlast what they refer to. Tweened floats are written through a
 * reference, so each must stay alive for as long as its tween is updated.
 */
#include "platform/tween/tween_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

namespace chainfall::platform {
namespace {

constexpr float kFrame = 1.f / 60;

// Returns the number of the update that set the flag, counted from 1, or -1 if limit updates pass
// without it. The flag is a reference because a callback changes it during Update.
int FramesUntil(TweenManager& tweens, const bool& flag, int limit = 1000) {
    for (int frame = 1; frame <= limit; ++frame) {
        tweens.Update(kFrame);
        if (flag) return frame;
    }
    return -1;
}

TEST(Tween, DelayFiresOnTheExactFrameWithoutDrift) {
    // 0.35 s is 21 frames and 0.85 s is 51. Neither these times nor 1/60 are exact in binary, so a
    // plain sum of steps could end just short of the target and fire a frame late.
    for (auto [seconds, frames] : {std::pair{0.35f, 21}, {0.3f, 18}, {2.f, 120}, {0.85f, 51}}) {
        TweenManager tweens;
        bool fired = false;
        tweens.Delay(seconds, [&] { fired = true; });
        EXPECT_EQ(FramesUntil(tweens, fired), frames) << seconds;
    }
}

TEST(Tween, KilledSequenceRunsNoRemainingStep) {
    TweenManager tweens;
    std::vector<std::string> steps;
    Sequence s = tweens.CreateSequence();
    s.AppendCallback([&] { steps.push_back("a"); })
        .AppendInterval(0.1f)
        .AppendCallback([&] { steps.push_back("b"); })
        .OnComplete([&] { steps.push_back("done"); });
    // One update runs the first callback and leaves the sequence inside its 0.1 s interval. The 20
    // frames after the kill would have been enough to reach b and done.
    tweens.Update(kFrame);
    s.Kill();
    EXPECT_FALSE(s.IsActive());
    for (int i = 0; i < 20; ++i) tweens.Update(kFrame);
    EXPECT_EQ(steps, (std::vector<std::string>{"a"}));
    s.Kill();        // killing a dead handle does nothing
    Tween{}.Kill();  // nor an empty one
}

TEST(Tween, KillWithCompleteJumpsToTheEnd) {
    TweenManager tweens;
    float value = 0;
    bool done = false;
    Tween t = tweens.Float(value, 10, 1).OnComplete([&] { done = true; });
    tweens.Update(kFrame);
    // Passing true finishes the tween first: the value jumps to its target and OnComplete runs,
    // which a plain Kill doesn't do.
    t.Kill(true);
    EXPECT_FLOAT_EQ(value, 10);
    EXPECT_TRUE(done);
}

TEST(Tween, HandlesOutliveTheirManagerSafely) {
    Tween kept;
    {
        TweenManager tweens;
        // The handle outlives the manager, which dies at the end of this block. It must then
        // report inactive and ignore Kill, not reach into freed memory.
        kept = tweens.Delay(1, [] {});
    }
    EXPECT_FALSE(kept.IsActive());
    kept.Kill();
}

TEST(Tween, EasesByNameDefaultToOutQuad) {
    EXPECT_EQ(EaseByName("InBack"), Ease::InBack);
    EXPECT_EQ(EaseByName("Nonsense"), Ease::OutQuad);
    for (Ease e :
         {Ease::Linear, Ease::OutQuad, Ease::InBack, Ease::OutBack, Ease::InOutSine, Ease::OutBounce}) {
        // Eases such as InBack leave the range from 0 to 1 on the way, but each must start at 0
        // and end at 1, or a tween would jump at its ends.
        EXPECT_NEAR(ApplyEase(e, 0), 0, 1e-5);
        EXPECT_NEAR(ApplyEase(e, 1), 1, 1e-5);
    }
    TweenManager tweens;
    float value = 0;
    tweens.Float(value, 1, 1);  // default ease is OutQuad: halfway in time is 0.75 of the way
    for (int i = 0; i < 30; ++i) tweens.Update(kFrame);
    EXPECT_NEAR(value, 0.75f, 1e-3);
}

TEST(Tween, SequencesAppendJoinAndInsert) {
    TweenManager tweens;
    float a = 0, b = 0, c = 0;
    Sequence s = tweens.CreateSequence();
    s.Append(tweens.Float(a, 1, 0.5f).SetEase(Ease::Linear));
    // Join starts b together with a, the tween appended last, so both fill 0 to 0.5 s and c
    // follows from 0.5 to 1 s. After 15 frames, 0.25 s, a and b are halfway and c hasn't begun.
    s.Join(tweens.Float(b, 1, 0.5f).SetEase(Ease::Linear));
    s.Append(tweens.Float(c, 1, 0.5f).SetEase(Ease::Linear));
    EXPECT_FLOAT_EQ(s.Duration(), 1.f);
    for (int i = 0; i < 15; ++i) tweens.Update(kFrame);
    EXPECT_NEAR(a, 0.5f, 1e-3);
    EXPECT_NEAR(b, 0.5f, 1e-3);
    EXPECT_FLOAT_EQ(c, 0);
    // These make 60 frames, the full second, after which the finished sequence's handle turns
    // inactive without a Kill.
    for (int i = 0; i < 45; ++i) tweens.Update(kFrame);
    EXPECT_FLOAT_EQ(a, 1);
    EXPECT_FLOAT_EQ(c, 1);
    EXPECT_FALSE(s.IsActive());
}

TEST(Tween, LoopsRestartYoyoAndForever) {
    TweenManager tweens;
    float restart = 0, yoyo = 0, forever = 0;
    // Restart begins the second loop at 0 again and Yoyo runs it backwards. Both stand at 0.5
    // after 0.75 s, so it is the end, 1 against 0, that tells them apart.
    tweens.Float(restart, 1, 0.5f).SetEase(Ease::Linear).SetLoops(2, LoopType::Restart);
    tweens.Float(yoyo, 1, 0.5f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
    Tween endless = tweens.Float(forever, 1, 0.5f).SetEase(Ease::Linear).SetLoops(-1);
    for (int i = 0; i < 45; ++i) tweens.Update(kFrame);  // 0.75 s: halfway through the second loop
    EXPECT_NEAR(restart, 0.5f, 1e-3);
    EXPECT_NEAR(yoyo, 0.5f, 1e-3);
    for (int i = 0; i < 15; ++i) tweens.Update(kFrame);
    EXPECT_FLOAT_EQ(restart, 1);
    EXPECT_FLOAT_EQ(yoyo, 0);
    // Ten more seconds are 20 further loops, and the endless tween must still be running.
    for (int i = 0; i < 600; ++i) tweens.Update(kFrame);
    EXPECT_TRUE(endless.IsActive());
}

TEST(Tween, SequenceLoopsReplayItsCallbacks) {
    TweenManager tweens;
    int calls = 0;
    Sequence s = tweens.CreateSequence();
    // The loop count applies to the whole sequence, so the callback runs once per pass. Three
    // passes of 0.1 s fit well within the 60 frames.
    s.AppendInterval(0.1f).AppendCallback([&] { ++calls; }).SetLoops(3);
    for (int i = 0; i < 60; ++i) tweens.Update(kFrame);
    EXPECT_EQ(calls, 3);
}

TEST(Tween, TransformTweensMovePunchAndFollowPaths) {
    Scene scene("test");
    GameObject& o = scene.CreateObject("tile");
    TweenManager tweens;
    tweens.PunchScale(o.GetTransform(), {0.5f, 0.5f, 0}, 0.3f);
    // From the origin the path has two legs of length 1, so frame 30, half of its second, falls on
    // the corner at (1, 0, 0).
    tweens.MovePath(o.GetTransform(), {{1, 0, 0}, {1, 1, 0}}, 1.f);
    bool sawPunch = false;
    for (int i = 0; i < 30; ++i) {
        tweens.Update(kFrame);
        // The punch rises and dies away within its 18 frames, so any frame above 1.05 counts and
        // none is singled out.
        if (o.GetTransform().LocalScale.x > 1.05f) sawPunch = true;
        if (i == 29) {
            EXPECT_NEAR(o.GetTransform().Position().x, 1, 0.02f) << "passes the middle point";
            EXPECT_NEAR(o.GetTransform().Position().y, 0, 0.02f);
        }
    }
    EXPECT_TRUE(sawPunch);
    EXPECT_EQ(o.GetTransform().LocalScale, (Vec3{1, 1, 1})) << "a punch ends where it started";
    for (int i = 0; i < 40; ++i) tweens.Update(kFrame);
    EXPECT_NEAR(o.GetTransform().Position().y, 1, 1e-4);
}

// From -1.5 to 0.6, a + (b - a) * 1 rounds to 0.5999999: a finished move must not.
TEST(Tween, FinishedMovesAndScalesLandExactlyOnTheirTargets) {
    Scene scene("test");
    GameObject& o = scene.CreateObject("tile");
    o.GetTransform().SetPosition({5.3f, -1.5f, 0});
    o.GetTransform().LocalScale = {-2.7f, 1.5f, 1};
    TweenManager tweens;
    const Vec3 cell{1.1f, 0.6f, 0}, size{0.7f, -0.4f, 1};
    tweens.Move(o.GetTransform(), cell, 0.3f);
    tweens.Scale(o.GetTransform(), size, 0.3f);
    // A 0.3 s tween takes 18 frames, so after 30 both have written their last value.
    for (int i = 0; i < 30; ++i) tweens.Update(kFrame);
    EXPECT_EQ(o.GetTransform().Position(), cell);
    EXPECT_EQ(o.GetTransform().LocalScale, size);
}

// A decoration holds each step for several frames; an ease changed within a step shows at once.
TEST(Tween, AnEaseChangedWithinADecorationStepIsUsedOnTheNextFrame) {
    TweenManager tweens;
    float value = 0;
    Tween pulse = tweens.Float(value, 1, 1).SetLoops(-1, LoopType::Restart).SetEase(Ease::Linear);
    // The value is held in steps of 1/15 s, four frames each. Nine frames are 0.15 s, and 0.15 *
    // 15 = 2.25 falls in step 2.
    for (int frame = 0; frame < 9; ++frame) tweens.Update(kFrame);
    const float step = float(2.0 / 15);  // 0.15 s held at the decoration step it falls in
    EXPECT_FLOAT_EQ(value, step);
    pulse.SetEase(Ease::InQuad);
    // Frame 10 gives 2.5, still step 2, so a changed value can come only from the new ease.
    tweens.Update(kFrame);
    EXPECT_FLOAT_EQ(value, ApplyEase(Ease::InQuad, step));
    // Frame 13 gives 13 / 60 * 15 = 3.25, which is step 3.
    for (int frame = 0; frame < 3; ++frame) tweens.Update(kFrame);
    EXPECT_FLOAT_EQ(value, ApplyEase(Ease::InQuad, float(3.0 / 15))) << "the next step";
}

TEST(Tween, KillTargetStopsAnObjectsTweens) {
    Scene scene("test");
    GameObject& o = scene.CreateObject("tile");
    TweenManager tweens;
    Tween move = tweens.Move(o.GetTransform(), {5, 0, 0}, 1);
    tweens.Update(kFrame);
    // The tween was made from the transform, yet the object's address finds it, so tweens on a
    // transform count as its object's.
    tweens.KillTarget(&o);
    EXPECT_FALSE(move.IsActive());
    const float x = o.GetTransform().Position().x;
    tweens.Update(kFrame);
    EXPECT_EQ(o.GetTransform().Position().x, x);
}

}  // namespace
}  // namespace chainfall::platform

namespace chainfall::platform {
namespace {

TEST(Tween, ASlotReusedBeforeTheNextUpdateRunsAtNormalSpeed) {
    TweenManager tweens;
    bool fired = false;
    // The kill comes before any update. If the freed slot were then listed twice, the new tween in
    // it would advance twice per frame and fire at frame 30, not 60.
    tweens.Delay(5, [] {}).Kill();
    tweens.Delay(1, [&] { fired = true; });  // lands in the slot just freed
    EXPECT_EQ(FramesUntil(tweens, fired), 60);
}

TEST(Tween, ATweenMadeDuringAnUpdateStartsNextFrame) {
    TweenManager tweens;
    bool fired = false;
    // The outer delay fires in frame 1 and the inner one counts from frame 2, so it ends at 1 + 60
    // = 61. Had it also been advanced in the frame that made it, it would end at 60.
    tweens.Delay(1.f / 60, [&] { tweens.Delay(1, [&] { fired = true; }); });
    EXPECT_EQ(FramesUntil(tweens, fired), 61);
}

}  // namespace
}  // namespace chainfall::platform
