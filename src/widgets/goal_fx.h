#pragma once

#include <functional>
#include <initializer_list>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/math.h"
#include "platform/scene/object_template.h"
#include "platform/tween/tween.h"

namespace chainfall::platform {
class Camera;
class Image;
class RectTransform;
struct Sprite;
}  // namespace chainfall::platform

namespace chainfall {

// A smooth curve through keys (time, value): cubic Hermite pieces, flat at the end keys, inner
// keys sloped from neighbour to neighbour. Before the first key and after the last it holds the
// end value.
class FlightCurve {
public:
    struct Key {
        float Time, Value;
    };

    // Room for the few keys of a flight, so that an icon made up front flies without allocating.
    FlightCurve() { keys.reserve(4); }
    explicit FlightCurve(std::vector<Key> keys);
    // Replaces the keys, reusing the curve's storage.
    void SetKeys(std::initializer_list<Key> keys);
    float Evaluate(float time) const;

private:
    float Slope(size_t key) const;

    std::vector<Key> keys;
};

// One small goal icon that flies from the board into its goal widget. It lives on the in-level
// UI: a board position reaches it through the board camera and the canvas.
class GoalFx final : public platform::Behaviour {
public:
    platform::Image* imgGoal = nullptr;
    platform::Camera* boardCamera = nullptr;  // the main camera when not set

    // A hidden icon `size` canvas units large.
    static platform::ObjectTemplate Template(float size);

    void Init(const platform::Sprite* sprite);
    // Shown at a board (world) position.
    void OnShow(platform::Vec3 pos);
    void Hide();

    // Flies from where it is to `target` (a canvas point) along two curves of one parameter d,
    // which runs at `speed` per second from 0 to FlightEnd: x reaches the target at d = 0.4, y
    // at the end, passing `rise` canvas units off its start height at d = 0.2. Calls `landed` on
    // arrival. The flight dies with the icon.
    void Fly(platform::Vec2 target, float rise, float speed, std::function<void()> landed);
    static constexpr float FlightEnd = 0.5f;

    // Its centre on the canvas, and placing it there.
    platform::Vec2 CanvasPosition() const;
    void SetCanvasPosition(platform::Vec2 position);
    // Canvas length of one world unit of the board.
    float CanvasUnitsPerWorldUnit() const;

protected:
    void OnDestroy() override { flight.Kill(); }

private:
    const platform::Camera* BoardCamera() const;

    platform::Tween flight;
    FlightCurve flightX, flightY;  // kept between flights so a flight allocates nothing
};

// The canvas point of a board (world) position seen through `camera` on the canvas of `ui`. With
// no camera the board is taken to be laid out in canvas units.
platform::Vec2 BoardToCanvas(platform::Vec3 pos, const platform::Camera* camera,
                             const platform::Component& ui);

}  // namespace chainfall
