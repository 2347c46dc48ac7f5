#pragma once

#include "platform/scene/component.h"
#include "platform/scene/object_template.h"

namespace chainfall::platform {
class GameObject;
class Image;
class Text;
struct Sprite;
}  // namespace chainfall::platform

namespace chainfall {

// How one goal ended, as the win and lose popups show it.
struct EndGameGoal {
    const platform::Sprite* Sprite = nullptr;  // the goal's picture; none for a score goal
    bool Completed = false;
    bool IsScore = false;
    int Score = 0;  // a score goal's target
};

// One goal result of the win and lose popups: the goal's picture, or a score goal's target, with
// a tick when the goal was met and a cross when it was not.
class EndGameGoalItem : public platform::Behaviour {
public:
    platform::GameObject* tranSlot = nullptr;
    platform::GameObject* tranScore = nullptr;
    platform::Text* txtScore = nullptr;
    platform::Image* tileImage = nullptr;
    platform::Image* tickImage = nullptr;
    platform::Image* crossImage = nullptr;
    platform::Image* tickScoreImage = nullptr;
    platform::Image* crossScoreImage = nullptr;

    // An empty goal result wired to the fields above.
    static platform::ObjectTemplate Template();

    void Initialize(const EndGameGoal& goal);
};

}  // namespace chainfall
