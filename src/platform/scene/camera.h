#pragma once

#include "platform/render/color.h"
#include "platform/scene/component.h"
#include "platform/scene/math.h"

namespace chainfall::platform {

// Orthographic camera looking down -z: half the view height is OrthographicSize world units.
// Screen points are pixels of the render target, origin top left.
class Camera final : public Component {
public:
    float OrthographicSize = 5;
    Color Background = Color::Rgb(0x000000);

    Vec2 ScreenToWorld(Vec2 screen) const;
    Vec2 WorldToScreen(Vec3 world) const;
    float PixelsPerUnit() const;

    // The first enabled camera in an active object (the board camera in a level).
    static Camera* Main();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace chainfall::platform
