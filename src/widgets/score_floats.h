#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/level_session.h"
#include "platform/render/color.h"
#include "platform/scene/component.h"

namespace chainfall::platform {
class Camera;
class GameObject;
class RectTransform;
class Text;
}  // namespace chainfall::platform

namespace chainfall {

// The points of each chain rise from where it ended, with a word of praise over a long one.
// A released chain is remembered until the score next changes, which brings its points.
class ScoreFloats final : public platform::Behaviour {
public:
    static constexpr float RiseSeconds = 0.9f;
    static constexpr float RiseDistance = 150;  // canvas units

    platform::Camera* boardCamera = nullptr;

    // A layer over the whole of `parent` (a canvas object), letting touches through.
    static ScoreFloats& Build(platform::GameObject& parent);
    // "Good!", "Great!", "Excellent!" or "Amazing!" as the chain grows; empty for a short one.
    static std::string_view PraiseFor(int length);

    void OnChainReleased(const ReleasedChainInfo& chain);
    void OnScoreChanged(int score);
    // The texts now rising, oldest first.
    const std::vector<platform::Text*>& Floating() const { return floating; }

private:
    // A text that has risen is hidden and kept for the next one: a turn makes no new objects.
    struct Rising {
        platform::Text* text = nullptr;
        platform::RectTransform* rect = nullptr;
        platform::Vec2 from;
        platform::Color color;
    };
    Rising& TakeRising(const std::string& value, platform::Vec2 from, float fontSize);
    void Float(const std::string& value, platform::Vec2 from, float fontSize, platform::Color color);
    platform::Vec2 CanvasPointOf(platform::Vec3 board) const;

    std::optional<ReleasedChainInfo> pending;
    int lastScore = 0;
    std::vector<platform::Text*> floating;
    std::vector<std::unique_ptr<Rising>> risings;
    std::vector<Rising*> spare;
};

}  // namespace chainfall
