/*
 * Runs idle behaviours on a headless runtime and checks when their animations start. Switching the
 * object on starts a behaviour, so fields are set before the activation that counts. Time then
 * passes in simulated seconds, with checks just before the earliest and just after the latest
 * moment allowed, which keeps the random waits from making a test flaky.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/runtime/runtime.h"
#include "platform/scene/animator.h"
#include "platform/scene/game_object.h"
#include "platform/scene/skeleton.h"
#include "pools/idle_animator_controller.h"
#include "pools/idle_eye_wink.h"
#include "pools/start_popup_character.h"

namespace chainfall {
namespace {

class IdleAnimations : public ::testing::Test {
protected:
    // Declared before the object, which is a reference into this runtime's scene.
    platform::Runtime rt{std::make_unique<platform::HeadlessBackend>(), {}};
    platform::GameObject& object = rt.CurrentScene().CreateObject("Decoration");
};

TEST_F(IdleAnimations, TheTriggerFiresOnlyAfterTheMinimumWaitAndAgainLater) {
    auto& animator = object.AddComponent<platform::Animator>();
    auto& idle = object.AddComponent<IdleAnimatorController>();
    idle._triggerName = "Pop";
    idle._minDelay = 1;
    idle._maxDelay = 2;
    // The controller was added to an active object, so it is switched off and on to start its wait
    // with the values just set.
    object.SetActive(false);
    object.SetActive(true);
    rt.RunSeconds(0.9f);
    EXPECT_EQ(animator.State(), "Idle");
    // 2.1 seconds have now passed, more than the longest delay of 2, so the trigger must have
    // fired.
    rt.RunSeconds(1.2f);
    EXPECT_EQ(animator.State(), "Pop");
    animator.SetTrigger("Idle");
    rt.RunSeconds(2.1f);
    EXPECT_EQ(animator.State(), "Pop");
    // Inactive: no more triggers.
    animator.SetTrigger("Idle");
    object.SetActive(false);
    object.SetActive(true);
    // The last switch-off has to cancel the wait begun by the activation before it; 3 seconds
    // would be ample for it to fire.
    object.SetActive(false);
    rt.RunSeconds(3);
    EXPECT_EQ(animator.State(), "Idle");
}

TEST_F(IdleAnimations, TheSingleSkeletonWinksInsteadOfTheList) {
    auto& single = object.CreateChild("Single").AddComponent<platform::Skeleton>();
    auto& listed = object.CreateChild("Listed").AddComponent<platform::Skeleton>();
    object.SetActive(false);
    auto& wink = object.AddComponent<IdleEyeWink>();
    wink.skeletons = {&listed};
    wink.skeleton = &single;
    object.SetActive(true);
    rt.RunSeconds(2.4f);
    EXPECT_EQ(single.CurrentAnimation(IdleEyeWink::WinkTrack), "");
    // This brings the total to 5.1 seconds, by which time the wink must have begun.
    rt.RunSeconds(2.7f);
    EXPECT_EQ(single.CurrentAnimation(IdleEyeWink::WinkTrack), "idle_eye");
    EXPECT_EQ(listed.CurrentAnimation(IdleEyeWink::WinkTrack), "");
}

TEST_F(IdleAnimations, EveryListedSkeletonWinksWhenNoSingleOneIsSet) {
    auto& a = object.CreateChild("A").AddComponent<platform::Skeleton>();
    auto& b = object.CreateChild("B").AddComponent<platform::Skeleton>();
    object.SetActive(false);
    object.AddComponent<IdleEyeWink>().skeletons = {&a, &b};
    object.SetActive(true);
    rt.RunSeconds(5.1f);
    EXPECT_EQ(a.CurrentAnimation(IdleEyeWink::WinkTrack), "idle_eye");
    EXPECT_EQ(b.CurrentAnimation(IdleEyeWink::WinkTrack), "idle_eye");
}

TEST_F(IdleAnimations, TheStartPopupCharacterQueuesItsArmOnTrackOne) {
    auto& skeleton = object.AddComponent<platform::Skeleton>();
    // Gives the track a looping animation first, so there is something for the arm animation to
    // queue behind and a track to read below.
    skeleton.SetAnimation(StartPopupCharacter::ArmTrack, "idle", true);
    object.SetActive(false);
    object.AddComponent<StartPopupCharacter>().skeleton = &skeleton;
    object.SetActive(true);
    // No frame has run since the activation, so the queueing has to happen during the activation
    // itself.
    const auto* track = skeleton.GetTrack(StartPopupCharacter::ArmTrack);
    EXPECT_EQ(track->Next, "idle_armleft");
    EXPECT_FLOAT_EQ(track->NextDelay, 0.4f);
    EXPECT_FALSE(track->NextLoop);
}

}  // namespace
}  // namespace chainfall
