/*
 * Moves a goal icon from a board position to a point on the canvas. Init gives the icon its sprite
 * and hides it, OnShow places it, and Fly starts from wherever it then stands, so OnShow comes
 * before Fly. Fly loads two FlightCurves, one for each axis, and a tween samples both with one
 * shared parameter. Positions are handled as canvas points and turned into the parent's local
 * units only when they are written.
 */
#include "widgets/goal_fx.h"

#include <algorithm>

#include "platform/runtime/engine.h"
#include "platform/scene/camera.h"
#include "platform/scene/game_object.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"
#include "widgets/ui_builder.h"

namespace chainfall {

// ---- FlightCurve ----

FlightCurve::FlightCurve(std::vector<Key> k) : keys(std::move(k)) {
    // Slope and Evaluate both rely on the keys being in time order.
    std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.Time < b.Time; });
}

void FlightCurve::SetKeys(std::initializer_list<Key> k) {
    keys.assign(k.begin(), k.end());
    std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.Time < b.Time; });
}

// The slope at an inner key is that of the line between its two neighbours, which must lie at
// different times. With keys (0, 0), (0.2, -100) and (0.5, 300), the middle slope is 300 / 0.5 =
// 600.
float FlightCurve::Slope(size_t key) const {
    if (key == 0 || key + 1 >= keys.size()) return 0;
    const Key& before = keys[key - 1];
    const Key& after = keys[key + 1];
    return (after.Value - before.Value) / (after.Time - before.Time);
}

float FlightCurve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    if (time <= keys.front().Time) return keys.front().Value;
    if (time >= keys.back().Time) return keys.back().Value;
    // The time now lies strictly between the first and last key, so the search stops at the last
    // key at the latest, and the piece it finds has a span above zero.
    size_t i = 1;
    while (keys[i].Time < time) ++i;
    const Key& a = keys[i - 1];
    const Key& b = keys[i];
    const float span = b.Time - a.Time;
    const float t = (time - a.Time) / span;
    const float t2 = t * t, t3 = t2 * t;
    // Slopes are per unit of time, so they are scaled by the span to suit t. From 0 to 100 over
    // 0.4 with flat ends, time 0.1 gives t = 0.25 and a value of 15.625.
    return (2 * t3 - 3 * t2 + 1) * a.Value + (t3 - 2 * t2 + t) * span * Slope(i - 1) +
           (-2 * t3 + 3 * t2) * b.Value + (t3 - t2) * span * Slope(i);
}

// ---- GoalFx ----

platform::Vec2 BoardToCanvas(platform::Vec3 pos, const platform::Camera* camera,
                             const platform::Component& ui) {
    const auto* rect = ui.Object().GetComponent<platform::RectTransform>();
    const platform::Canvas* canvas = rect ? rect->GetCanvas() : nullptr;
    if (!camera || !canvas) return {pos.x, pos.y};
    return canvas->ScreenToCanvas(camera->WorldToScreen(pos));
}

platform::ObjectTemplate GoalFx::Template(float size) {
    return {"GoalFx", [size](platform::GameObject& root) {
                auto& image = root.AddComponent<platform::Image>();
                image.PreserveAspect = true;
                image.RaycastTarget = false;
                UiBuilder::AddRect(root, {size, size});
                root.AddComponent<GoalFx>().imgGoal = &image;
            }};
}

void GoalFx::Init(const platform::Sprite* sprite) {
    if (imgGoal) imgGoal->sprite = sprite;
    GetTransform().LocalScale = {1, 1, 1};
    Hide();
}

void GoalFx::OnShow(platform::Vec3 pos) {
    // The icon is moved while still hidden, so it does not appear at the place of its last flight.
    SetCanvasPosition(BoardToCanvas(pos, BoardCamera(), *this));
    Object().SetActive(true);
}

void GoalFx::Hide() {
    Object().SetActive(false);
}

platform::Vec2 GoalFx::CanvasPosition() const {
    const auto* rect = Object().GetComponent<platform::RectTransform>();
    return rect ? rect->CanvasCentre() : GetTransform().LocalPosition.xy();
}

// The icon is anchored on its parent's centre, so its position is its offset from there.
void GoalFx::SetCanvasPosition(platform::Vec2 position) {
    platform::GameObject* parent = Object().Parent();
    const auto* parentRect = parent ? parent->GetComponent<platform::RectTransform>() : nullptr;
    platform::Vec2 local = position;
    if (parentRect) {
        // Undoes the parent's offset and scale: with centre (100, 50) and scale 0.5, the canvas
        // point (200, 100) becomes local (200, 100). A zero scale is treated as 1 to avoid
        // dividing by it.
        const auto [centre, scale] = parentRect->CanvasCentreAndScale();
        local = (position - centre) * (scale != 0 ? 1 / scale : 1.f);
    }
    GetTransform().LocalPosition = {local.x, local.y, 0};
}

void GoalFx::Fly(platform::Vec2 target, float rise, float speed, std::function<void()> landed) {
    const platform::Vec2 start = CanvasPosition();
    flightX.SetKeys({{0, start.x}, {0.4f, target.x}});
    flightY.SetKeys({{0, start.y}, {0.2f, start.y + rise}, {FlightEnd, target.y}});
    platform::TweenManager* tweens = platform::Engine::Current().tweens;
    // Here `landed` runs before Fly returns, so a caller must have its own state in order before
    // calling.
    if (!tweens || speed <= 0) {  // nothing to fly with: it is there at once
        SetCanvasPosition(target);
        if (landed) landed();
        return;
    }
    // Unwatched, only the landing counts, and it comes after the same time.
    std::function<void(float)> move = [](float) {};
    if (platform::Engine::Current().presentation)
        move = [this](float p) {
            // With p running from 0 to 1, x arrives at p = 0.8 and only y moves during the last
            // fifth.
            const float d = FlightEnd * p;
            SetCanvasPosition({flightX.Evaluate(d), flightY.Evaluate(d)});
        };
    flight = tweens->To(std::move(move), FlightEnd / speed);
    // Linear easing leaves the shaping of the motion to the curves.
    flight.SetEase(platform::Ease::Linear).SetTarget(&Object());
    if (landed) flight.OnComplete(std::move(landed));
}

float GoalFx::CanvasUnitsPerWorldUnit() const {
    const platform::Camera* camera = BoardCamera();
    const auto* rect = Object().GetComponent<platform::RectTransform>();
    const platform::Canvas* canvas = rect ? rect->GetCanvas() : nullptr;
    if (!camera || !canvas || canvas->ScaleFactor() <= 0) return 1;
    // At 100 pixels per world unit and a canvas scale of 2, one world unit is 50 canvas units.
    return camera->PixelsPerUnit() / canvas->ScaleFactor();
}

const platform::Camera* GoalFx::BoardCamera() const {
    return boardCamera ? boardCamera : platform::Camera::Main();
}

}  // namespace chainfall
