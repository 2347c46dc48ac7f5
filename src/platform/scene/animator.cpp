/*
 * Plays short tweens on a game object by trigger name. A trigger looks among the animator's own
 * clips first, then in one stock table that is built on first use. The clip found replaces the
 * running tween, whose handle is kept so that a later trigger, Stop or disabling can kill it.
 */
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

// Shared by every animator: a board makes hundreds of them, and most never replace a clip.
const std::unordered_map<std::string, Animator::Clip>& StockClips() {
    static const std::unordered_map<std::string, Animator::Clip> stock = {
        {"Pressed",
         [](GameObject& o, TweenManager& t) { return ScaleTo(o, t, 1.18f, 0.12f, Ease::OutBack); }},
        {"Idle", [](GameObject& o, TweenManager& t) { return ScaleTo(o, t, 1.f, 0.12f, Ease::OutQuad); }},
        {"Falling",
         [](GameObject& o, TweenManager& t) {
             // Starts narrow and tall, 0.92 by 1.08, and eases both axes back to 1.
             o.GetTransform().LocalScale = {0.92f, 1.08f, 1};
             return ScaleTo(o, t, 1.f, 0.3f, Ease::OutBack);
         }},
        {"Pop", [](GameObject& o, TweenManager& t) { return PunchFromRest(o, t, 0.3f, 0.3f, 6, 0.8f); }},
        {"Achieved",
         [](GameObject& o, TweenManager& t) { return PunchFromRest(o, t, 0.45f, 0.5f, 5, 0.6f); }},
        {"Flash",
         [](GameObject& o, TweenManager& t) {
             auto* renderer = o.GetComponent<SpriteRenderer>();
             // Without a renderer there is nothing to fade, so an empty tween of the same 0.2
             // length stands in and the caller still gets a handle.
             if (!renderer) return t.To([](float) {}, 0.2f);
             renderer->color.a = 0.4f;
             return t.Fade(*renderer, 1.f, 0.2f);
         }},
    };
    return stock;
}

}  // namespace

void Animator::SetClip(const std::string& name, Clip clip) {
    clips[name] = std::move(clip);
}

void Animator::SetTrigger(const std::string& name) {
    const Clip* clip = nullptr;
    if (auto own = clips.find(name); own != clips.end())
        clip = &own->second;
    else if (auto stock = StockClips().find(name); stock != StockClips().end())
        clip = &stock->second;
    // An unknown name changes nothing: the running clip goes on and the state stays.
    if (!clip) return;
    // Killed before the new clip is made, since a clip may write the scale as it starts and the
    // old tween would go on driving it.
    running.Kill();
    state = name;
    TweenManager* tweens = Engine::Current().tweens;  // none outside a runtime
    // While disabled or without tweens, the state is recorded but no clip starts, and enabling
    // later does not replay it.
    if (tweens && IsActiveAndEnabled()) running = (*clip)(Object(), *tweens);
}

void Animator::Stop() {
    running.Kill();
}

void Animator::OnDisable() {
    running.Kill();
}

}  // namespace chainfall::platform
