/*
 * Draws the player's marker and moves it, either along a polyline with a tween or in an idle bob.
 * The tween and a new placement change `base`, the point the marker stands on; Show adds the
 * height of a hop or bob only to what is drawn, so the lift never builds up in `base`. A walk
 * takes priority over the bob, and starting one switches the bob off until StartFloatingAnimation
 * is called again.
 */
#include "widgets/level_avatar.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "art/sprite_names.h"
#include "platform/runtime/engine.h"
#include "platform/scene/game_object.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"
#include "widgets/ui_builder.h"

namespace chainfall {

using platform::Vec2;

void LevelAvatar::Show(Vec2 at, float lift) {
    if (rect) rect->SetAnchoredPosition({at.x, at.y + lift});
}

void LevelAvatar::PlaceAt(Vec2 anchored) {
    walk.Kill();
    base = anchored;
    Show(base, 0);
}

void LevelAvatar::WalkAlong(std::vector<Vec2> points, float seconds, std::function<void()> arrived) {
    walk.Kill();
    platform::TweenManager* tweens = platform::Engine::Current().tweens;
    // With no tween manager the marker jumps to the last point, and with no points it stays put.
    // Either way `arrived` runs before this call returns, so callers must be ready for that.
    if (points.empty() || !tweens) {
        if (!points.empty()) PlaceAt(points.back());
        if (arrived) arrived();
        return;
    }
    path = std::move(points);
    floating = false;
    walk = tweens->To([this](float t) { WalkTo(t); }, seconds)
               .SetEase(platform::Ease::Linear)
               .SetTarget(&Object())
               .OnComplete([this, arrived = std::move(arrived)] {
                   base = path.back();
                   Show(base, 0);
                   if (arrived) arrived();
               });
}

// Along the polyline by its points, one hop from each point to the next.
void LevelAvatar::WalkTo(float progress) {
    if (path.size() < 2) {
        base = path.back();
        Show(base, 0);
        return;
    }
    // With 6 points, progress 0.5 gives along 2.5, so from is 2, t is 0.5 and the hop is at its
    // full 26 units. At progress 1 the min keeps from at 4, so from + 1 is still inside the path.
    const float along = std::clamp(progress, 0.f, 1.f) * float(path.size() - 1);
    const size_t from = std::min(size_t(along), path.size() - 2);
    const float t = along - float(from);
    base = path[from] + (path[from + 1] - path[from]) * t;
    Show(base, HopHeight * std::sin(std::numbers::pi_v<float> * t));
}

void LevelAvatar::Update(float deltaTime) {
    if (!floating || walk.IsActive()) return;
    // The doubled time makes one full bob last pi seconds, about 3.1.
    runningTime += 2 * deltaTime;
    Show(base, BobHeight * std::sin(runningTime));
}

void LevelAvatar::OnDestroy() {
    // The tween's callbacks hold `this`, so they must not outlive the component.
    walk.Kill();
}

LevelAvatar& LevelAvatar::Build(platform::GameObject& parent) {
    platform::Image& image = UiBuilder::AddArt(parent, "Avatar", sprite_names::MapAvatar, Size, {});
    image.PreserveAspect = true;
    auto& avatar = image.Object().AddComponent<LevelAvatar>();
    avatar.rect = image.Object().GetComponent<platform::RectTransform>();
    return avatar;
}

}  // namespace chainfall
