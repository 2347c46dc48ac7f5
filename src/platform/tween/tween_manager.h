#pragma once

#include <functional>
#include <vector>

#include "platform/render/color.h"
#include "platform/scene/math.h"
#include "platform/tween/tween.h"

namespace chainfall::platform {

class Transform;
class SpriteRenderer;
class Image;
class Text;
class CanvasGroup;

// Drives every tween and timed sequence by frame time. New tweens start on the next Update.
class TweenManager {
public:
    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // progress receives the eased 0..1 value each frame.
    Tween To(std::function<void(float)> progress, float duration);
    Tween Float(float& value, float to, float duration);
    Tween Move(Transform& transform, Vec3 worldTo, float duration);
    Tween MoveLocal(Transform& transform, Vec3 localTo, float duration);
    Tween MovePath(Transform& transform, std::vector<Vec3> worldPath, float duration);
    Tween Scale(Transform& transform, Vec3 to, float duration);
    // Shakes the scale away from its value and back, ending where it started.
    Tween PunchScale(Transform& transform, Vec3 punch, float duration, int vibrato = 10,
                     float elasticity = 1);
    Tween Rotate(Transform& transform, float toDegrees, float duration);
    // Unbound: the caller keeps `color` alive or sets a target to kill the tween with.
    Tween Fade(Color& color, float toAlpha, float duration);
    Tween ColorTo(Color& color, Color to, float duration);
    // Bound to the component's object: they die with it.
    Tween Fade(SpriteRenderer& renderer, float toAlpha, float duration);
    Tween Fade(Image& image, float toAlpha, float duration);
    Tween Fade(Text& text, float toAlpha, float duration);
    Tween Fade(CanvasGroup& group, float toAlpha, float duration);

    Sequence CreateSequence();
    // A timed sequence: wait, then call. The usual form of every delay in the game.
    Sequence Delay(float seconds, std::function<void()> callback);

    // Tweens of a transform or component are targeted at its GameObject.
    void KillTarget(const void* target, bool complete = false);
    void KillAll();
    void Update(float deltaTime);
    // Seconds until a tween next changes something: 0 while one runs, the rest of a delay
    // otherwise; Engine::Never with nothing pending. A tween looping forever is a decoration that
    // steps at the engine's decoration rate: it asks the engine for its step itself.
    double NextChangeIn() const;
    size_t ActiveCount() const;
    // Makes room for `slots` tweens alive at once, so that reaching that many later allocates nothing.
    void Reserve(size_t slots);

    static TweenManager* FromSerial(uint64_t serial);

private:
    friend class Tween;
    struct Node;
    struct Child;
    static constexpr size_t kChildrenPerSlot = 4;

    Tween Make(int kind, float duration, const void* target);
    uint32_t NewSlot();
    Node* Find(const Tween& handle);
    const Node* Find(const Tween& handle) const;
    void Release(uint32_t slot);
    void Kill(uint32_t slot, bool complete);
    void Adopt(Node& sequence, Tween child, float start);
    bool Seek(uint32_t slot, double elapsed);  // true when finished
    void Evaluate(Node& node, float t);
    void Capture(Node& node);
    void Rewind(Node& node);
    void SeekSequence(Node& node, double local);
    float TotalTime(const Node& node) const;
    double NextChangeAt(const Node& node, double local) const;  // local: seconds past its delay

    std::vector<Node> nodes;
    std::vector<uint32_t> freeSlots;
    std::vector<uint32_t> roots;
    std::vector<std::pair<uint32_t, uint32_t>> scratch;  // slot, generation
    uint64_t serial;
};

}  // namespace chainfall::platform
