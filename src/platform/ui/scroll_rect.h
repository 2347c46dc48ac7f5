#pragma once

#include "platform/scene/component.h"
#include "platform/scene/math.h"

namespace chainfall::platform {

class RectTransform;

// Vertical scrolling of a content rect (a child of this viewport) with inertia after release.
// The content's top never comes below the viewport's top, nor its bottom above the viewport's
// bottom; content shorter than the viewport stays at the top.
class ScrollRect final : public Component {
public:
    RectTransform* Content = nullptr;
    float DecelerationRate = 0.135f;  // velocity kept per second
    float Velocity = 0;               // canvas units per second, positive when the content moves up
    // A finger that rests this long before it lifts leaves the content still. A shorter pause
    // (a frame without a motion event between the last move and the release) keeps the fling.
    static constexpr float RestSeconds = 0.1f;

    void BeginDrag(Vec2 canvasPoint);
    void Drag(Vec2 canvasPoint, float deltaTime);
    void EndDrag();
    bool Dragging() const { return dragging; }
    // 0 at the bottom of the content, 1 at the top.
    float VerticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value);

protected:
    void Update(float deltaTime) override;

private:
    struct Extent {
        float Offset;  // how far the content's top is above the viewport's top
        float Max;     // the largest allowed offset
        float Scale;   // canvas units per unit of the content's anchored position
    };

    bool Measure(Extent& out) const;
    // Moves the content up by a distance in canvas units and clamps; false when it hit an end.
    bool MoveBy(float canvasDistance);

    bool dragging = false;
    float lastY = 0;
    float resting = 0;  // seconds the finger has not moved
};

}  // namespace chainfall::platform
