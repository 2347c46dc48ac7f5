/*
 * Turns released chains into texts that rise over the board and fade. OnChainReleased stores the
 * chain, and the next score gain supplies the points to show at its place, so the release must be
 * reported before the score. Each text is a Rising owned by `risings`: it is listed in `floating`
 * while on its way up, and its pointer moves to `spare` when the tween completes, ready for
 * TakeRising to use again.
 */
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

// `lastScore` moves on even when nothing is shown, so points gained without a chain are not added
// to a later one. A score reset to 0 gives a negative gain, which shows nothing and leaves a
// pending chain waiting.
void ScoreFloats::OnScoreChanged(int score) {
    const int gained = score - lastScore;
    lastScore = score;
    if (!pending || gained <= 0) return;
    const Vec2 at = CanvasPointOf(pending->Position);
    Float("+" + std::to_string(gained), at, 64, platform::Color::White());
    if (const std::string_view praise = PraiseFor(pending->Length); !praise.empty()) {
        // Longer chains earn a bigger word.
        const float size = std::min(130.f, 80.f + 8.f * float(pending->Length - 6));
        // The word starts 110 units above the points. Its size grows by 8 per link from 80 at
        // length 6: length 10 gives 112, and length 13 would give 136 but is held at 130.
        Float(std::string(praise), at + Vec2{0, 110}, size, Palette::Gold);
    }
    pending.reset();
}

// The result is relative to this layer's centre, because the texts are placed as its children by
// anchored position.
platform::Vec2 ScoreFloats::CanvasPointOf(platform::Vec3 board) const {
    const auto* rect = Object().GetComponent<platform::RectTransform>();
    const Vec2 canvas = BoardToCanvas(board, boardCamera, *this);
    return rect ? canvas - rect->CanvasCentre() : canvas;
}

ScoreFloats::Rising& ScoreFloats::TakeRising(const std::string& value, Vec2 from, float fontSize) {
    const Vec2 size{700, fontSize * 1.4f};
    if (spare.empty()) {
        platform::Text& text = UiBuilder::AddText(Object(), "Float", value, fontSize, size, from);
        // Held by pointer so that a Rising keeps its address when the vector grows; running tweens
        // and `spare` refer to it.
        risings.push_back(std::make_unique<Rising>());
        risings.back()->text = &text;
        risings.back()->rect = text.Object().GetComponent<platform::RectTransform>();
        return *risings.back();
    }
    Rising& rising = *spare.back();
    spare.pop_back();
    platform::GameObject& object = rising.text->Object();
    object.SetAsLastSibling();  // drawn over the older ones, as a new text would be
    object.SetActive(true);
    // A reused text may have been a praise word of another size, so its box is set again along
    // with the font: 64 points need a height of 89.6.
    rising.rect->SizeDelta = size;
    rising.rect->SetAnchoredPosition(from);
    rising.text->Value = value;
    rising.text->FontSize = fontSize;
    return rising;
}

void ScoreFloats::Float(const std::string& value, Vec2 from, float fontSize, platform::Color color) {
    Rising& rising = TakeRising(value, from, fontSize);
    platform::Text& text = *rising.text;
    text.color = color;
    text.Bold = true;
    text.Outline = true;
    text.OutlineColor = platform::Color::Rgb(0x3A1F5C, 0.9f);
    text.RaycastTarget = false;
    rising.from = from;
    rising.color = color;
    floating.push_back(&text);
    platform::TweenManager* tweens = platform::Engine::Current().tweens;
    if (!tweens || !rising.rect) return;
    // One pointer in each closure keeps them small enough to be stored without the heap.
    Rising* shown = &rising;
    // Position and alpha are worked out from the stored start, not from the last frame. At t = 0.5
    // the text is 75 units up with three quarters of its alpha.
    tweens
        ->To(
            [shown](float t) {
                shown->rect->SetAnchoredPosition(shown->from + Vec2{0, RiseDistance * t});
                shown->text->color.a = shown->color.a * (1 - t * t);
            },
            RiseSeconds)
        .SetEase(platform::Ease::OutQuad)
        .SetTarget(&text.Object())
        .OnComplete([this, shown] {
            std::erase(floating, shown->text);
            shown->text->Object().SetActive(false);
            spare.push_back(shown);
        });
}

}  // namespace chainfall
