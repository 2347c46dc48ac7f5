/*
 * Keeps one tween delay pending while the component is enabled: when it runs out, the trigger is
 * set and WaitAndFire draws the next delay. The chain ends when OnDisable kills the sequence held
 * in wait.
 */
#include "pools/idle_animator_controller.h"

#include "platform/runtime/engine.h"
#include "platform/scene/animator.h"
#include "platform/scene/game_object.h"
#include "platform/services/random.h"
#include "platform/tween/tween_manager.h"

namespace chainfall {

void IdleAnimatorController::OnEnable() {
    if (!_animator) _animator = Object().GetComponent<platform::Animator>();
    WaitAndFire();
}

void IdleAnimatorController::WaitAndFire() {
    platform::Engine& engine = platform::Engine::Current();
    wait = engine.tweens->Delay(engine.cosmeticRandom->Range(_minDelay, _maxDelay), [this] {
        if (_animator) _animator->SetTrigger(_triggerName);
        WaitAndFire();
    });
    wait.SetTarget(&Object());
}

}  // namespace chainfall
