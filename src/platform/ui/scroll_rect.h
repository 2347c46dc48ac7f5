#pragma once

#include "platform/scene/component.h"
#include "platform/scene/math.h"

namespace chainfall::platform {

class RectTransform;

// Vertical scrolling of a content rect inside this viewport, with inertia after release.
class ScrollRect : public Component {
public:
    RectTransform* Content = nullptr;
    float DecelerationRate = 0.135f;  // velocity kept per second
    float Velocity = 0;               // canvas units per second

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
    float MaxOffset() const;
    void Clamp();

    bool dragging = false;
    float lastY = 0;
};

}  // namespace chainfall::platform
