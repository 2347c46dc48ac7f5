#pragma once

#include <cstdint>
#include <functional>

#include "platform/tween/ease.h"

namespace chainfall::platform {

class TweenManager;

enum class LoopType { Restart, Yoyo };

// Handle to a tween or a timed sequence. A handle outlives nothing: using one whose tween has
// finished or was killed does nothing. A killed tween runs none of its remaining steps.
class Tween {
public:
    Tween() = default;

    bool IsActive() const;
    // complete = true jumps to the end first (final values, callbacks fire); otherwise nothing more runs.
    void Kill(bool complete = false);

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);  // -1 loops forever
    Tween& OnComplete(std::function<void()> callback);
    Tween& SetTarget(const void* target);  // for TweenManager::KillTarget

    // Sequence building. The appended tween stops running on its own and plays inside this one.
    Tween& Append(Tween tween);
    Tween& Join(Tween tween);  // starts with the previously appended step
    Tween& Insert(float atSeconds, Tween tween);
    Tween& AppendInterval(float seconds);
    Tween& AppendCallback(std::function<void()> callback);

    float Duration() const;  // one loop, delay excluded
    friend bool operator==(const Tween&, const Tween&) = default;

private:
    friend class TweenManager;
    Tween(uint64_t managerSerial, uint32_t slot, uint32_t generation)
        : managerSerial(managerSerial), slot(slot), generation(generation) {}
    // Handles may outlive their manager (static ones do), so they find it by serial.
    TweenManager* Manager() const;

    uint64_t managerSerial = 0;
    uint32_t slot = 0;
    uint32_t generation = 0;
};

using Sequence = Tween;

}  // namespace chainfall::platform
