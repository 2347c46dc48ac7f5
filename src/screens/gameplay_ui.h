#pragma once

#include "platform/scene/component.h"

namespace chainfall::platform {
class Text;
}

namespace chainfall {

class GoalsWidget;
class ScoreWidget;

// The parts of the in-level top bar: a scene object that becomes the instance when it wakes and
// stops being it when it goes away.
class GameplayUI final : public platform::Behaviour {
public:
    static inline GameplayUI* Instance = nullptr;

    ::chainfall::GoalsWidget* GoalsWidget = nullptr;
    ::chainfall::ScoreWidget* ScoreWidget = nullptr;
    platform::Text* MoveLeftText = nullptr;  // remaining moves
    platform::Text* txtLevel = nullptr;      // "Level 12"

protected:
    void Awake() override { Instance = this; }
    void OnDestroy() override {
        if (Instance == this) Instance = nullptr;
    }
};

}  // namespace chainfall
