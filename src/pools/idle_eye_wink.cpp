/*
 * Runs a chain of one-shot delays in which each callback plays the wink and schedules the next,
 * until OnDisable kills the sequence held in wait. Durations come from cosmeticRandom, not from
 * the random that tile picks use.
 */
#include "pools/idle_eye_wink.h"

#include "platform/runtime/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/skeleton.h"
#include "platform/services/random.h"
#include "platform/tween/tween_manager.h"

namespace chainfall {

void IdleEyeWink::WaitAndWink() {
    platform::Engine& engine = platform::Engine::Current();
    wait = engine.tweens->Delay(engine.cosmeticRandom->Range(minDelay, maxDelay), [this] {
        Wink();
        WaitAndWink();
    });
    wait.SetTarget(&Object());
}

void IdleEyeWink::Wink() {
    if (skeleton) {
        skeleton->SetAnimation(WinkTrack, animationName, false);
        return;
    }
    for (platform::Skeleton* s : skeletons)
        if (s) s->SetAnimation(WinkTrack, animationName, false);
}

}  // namespace chainfall
