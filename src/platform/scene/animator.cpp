#include "platform/scene/animator.h"

#include "platform/runtime/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/sprite_renderer.h"
#include "platform/tween/tween_manager.h"

namespace chainfall::platform {
namespace {

Tween ScaleTo(GameObject& o, TweenManager& t, float s, float d, Ease e) {
    return t.Scale(o.GetTransform(), {s, s, 1}, d).SetEase(e);
}

// A punch ends where it starts; starting from rest keeps an interrupted clip from leaving the
// object at the size it had mid-way.
Tween PunchFromRest(GameObject& o, TweenManager& t, float punch, float d, int vibrato, float elasticity) {
    o.GetTransform().LocalScale = {1, 1, 1};
    return t.PunchScale(o.GetTransform(), {punch, punch, 0}, d, vibrato, elasticity);
}

}  // namespace

Animator::Animator() {
    clips["Pressed"] = [](GameObject& o, TweenManager& t) {
        return ScaleTo(o, t, 1.18f, 0.12f, Ease::OutBack);
    };
    clips["Idle"] = [](GameObject& o, TweenManager& t) { return ScaleTo(o, t, 1.f, 0.12f, Ease::OutQuad); };
    clips["Falling"] = [](GameObject& o, TweenManager& t) {
        o.GetTransform().LocalScale = {0.92f, 1.08f, 1};
        return ScaleTo(o, t, 1.f, 0.3f, Ease::OutBack);
    };
    clips["Pop"] = [](GameObject& o, TweenManager& t) { return PunchFromRest(o, t, 0.3f, 0.3f, 6, 0.8f); };
    clips["Achieved"] = [](GameObject& o, TweenManager& t) {
        return PunchFromRest(o, t, 0.45f, 0.5f, 5, 0.6f);
    };
    clips["Flash"] = [](GameObject& o, TweenManager& t) {
        auto* renderer = o.GetComponent<SpriteRenderer>();
        if (!renderer) return t.To([](float) {}, 0.2f);
        renderer->color.a = 0.4f;
        return t.Fade(*renderer, 1.f, 0.2f);
    };
}

void Animator::SetClip(const std::string& name, Clip clip) {
    clips[name] = std::move(clip);
}

void Animator::SetTrigger(const std::string& name) {
    auto it = clips.find(name);
    if (it == clips.end()) return;
    running.Kill();
    state = name;
    TweenManager* tweens = Engine::Current().tweens;  // none outside a runtime
    if (tweens && IsActiveAndEnabled()) running = it->second(Object(), *tweens);
}

void Animator::Stop() {
    running.Kill();
}

void Animator::OnDisable() {
    running.Kill();
}

}  // namespace chainfall::platform
