#include "widgets/score_floats.h"

#include <algorithm>
#include <string>

#include "art/palette.h"
#include "platform/runtime/engine.h"
#include "platform/scene/game_object.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"
#include "widgets/goal_fx.h"
#include "widgets/ui_builder.h"

namespace chainfall {

using platform::Vec2;

ScoreFloats& ScoreFloats::Build(platform::GameObject& parent) {
    platform::GameObject& layer = parent.CreateChild("ScoreFloats");
    UiBuilder::AddStretchedRect(layer);
    return layer.AddComponent<ScoreFloats>();
}

std::string_view ScoreFloats::PraiseFor(int length) {
    if (length >= 13) return "Amazing!";
    if (length >= 10) return "Excellent!";
    if (length >= 8) return "Great!";
    if (length >= 6) return "Good!";
    return {};
}

void ScoreFloats::OnChainReleased(const ReleasedChainInfo& chain) {
    pending = chain;
}

void ScoreFloats::OnScoreChanged(int score) {
    const int gained = score - lastScore;
    lastScore = score;
    if (!pending || gained <= 0) return;
    const Vec2 at = CanvasPointOf(pending->Position);
    Float("+" + std::to_string(gained), at, 64, platform::Color::White());
    if (const std::string_view praise = PraiseFor(pending->Length); !praise.empty()) {
        // Longer chains earn a bigger word.
        const float size = std::min(130.f, 80.f + 8.f * float(pending->Length - 6));
        Float(std::string(praise), at + Vec2{0, 110}, size, Palette::Gold);
    }
    pending.reset();
}

platform::Vec2 ScoreFloats::CanvasPointOf(platform::Vec3 board) const {
    const auto* rect = Object().GetComponent<platform::RectTransform>();
    const Vec2 canvas = BoardToCanvas(board, boardCamera, *this);
    return rect ? canvas - rect->CanvasCentre() : canvas;
}

void ScoreFloats::Float(const std::string& value, Vec2 from, float fontSize, platform::Color color) {
    platform::Text& text =
        UiBuilder::AddText(Object(), "Float", value, fontSize, {700, fontSize * 1.4f}, from);
    text.color = color;
    text.Bold = true;
    text.Outline = true;
    text.OutlineColor = platform::Color::Rgb(0x3A1F5C, 0.9f);
    text.RaycastTarget = false;
    floating.push_back(&text);
    platform::TweenManager* tweens = platform::Engine::Current().tweens;
    auto* rect = text.Object().GetComponent<platform::RectTransform>();
    if (!tweens || !rect) return;
    platform::Text* shown = &text;
    tweens
        ->To(
            [rect, shown, from, color](float t) {
                rect->SetAnchoredPosition(from + Vec2{0, RiseDistance * t});
                shown->color.a = color.a * (1 - t * t);
            },
            RiseSeconds)
        .SetEase(platform::Ease::OutQuad)
        .SetTarget(&text.Object())
        .OnComplete([this, shown] {
            std::erase(floating, shown);
            platform::GameObject::Destroy(shown->Object());
        });
}

}  // namespace chainfall
