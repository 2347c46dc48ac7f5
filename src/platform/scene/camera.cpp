/*
 * Converts between screen pixels and world units, using the camera's position and the engine's
 * current screen size. Enabled cameras share one static list in the order they were enabled, and
 * its first entry is the main camera.
 */
#include "platform/scene/camera.h"

#include <algorithm>
#include <vector>

#include "platform/runtime/engine.h"
#include "platform/scene/game_object.h"

namespace chainfall::platform {
namespace {
std::vector<Camera*>& Cameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}
}  // namespace

float Camera::PixelsPerUnit() const {
    const Vec2 screen = Engine::Current().screenSize;
    // A screen 1080 high with size 5 gives 108 pixels per unit; a size of zero or less gives 1.
    return OrthographicSize > 0 ? screen.y / (2 * OrthographicSize) : 1;
}

Vec2 Camera::ScreenToWorld(Vec2 screen) const {
    const Vec2 size = Engine::Current().screenSize;
    const float ppu = PixelsPerUnit();
    const Vec3 eye = GetTransform().Position();
    // Screen y grows downwards and world y upwards, hence the minus.
    return {eye.x + (screen.x - size.x / 2) / ppu, eye.y - (screen.y - size.y / 2) / ppu};
}

Vec2 Camera::WorldToScreen(Vec3 world) const {
    const Vec2 size = Engine::Current().screenSize;
    const float ppu = PixelsPerUnit();
    const Vec3 eye = GetTransform().Position();
    return {size.x / 2 + (world.x - eye.x) * ppu, size.y / 2 - (world.y - eye.y) * ppu};
}

Camera* Camera::Main() {
    auto& cameras = Cameras();
    return cameras.empty() ? nullptr : cameras.front();
}

void Camera::OnEnable() {
    Cameras().push_back(this);
}

void Camera::OnDisable() {
    // The order of the rest is kept, so the camera enabled next becomes the main one.
    std::erase(Cameras(), this);
}

}  // namespace chainfall::platform
