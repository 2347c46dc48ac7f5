#pragma once

#include "platform/scene/component.h"
#include "pools/object_template.h"

namespace chainfall::platform {
class GameObject;
class Image;
class Text;
struct Sprite;
}  // namespace chainfall::platform

namespace chainfall {

// One goal line of the win and lose popups: the goal's picture, or the target score, with a
// tick when the goal was met and a cross when it was not.
class EndGameGoalItem : public platform::Behaviour {
public:
    platform::GameObject* tranSlot = nullptr;
    platform::GameObject* tranScore = nullptr;
    platform::Text* txtScore = nullptr;
    platform::Image* tileImage = nullptr;
    platform::Image* tickImage = nullptr;
    platform::Image* tickScoreImage = nullptr;
    platform::Image* crossImage = nullptr;
    platform::Image* crossScoreImage = nullptr;

    // An empty goal line wired to the fields above.
    static ObjectTemplate Template();

    // No sprite means a score goal, whose target `score` is shown instead of a picture.
    void Initialize(const platform::Sprite* sprite, bool completed, int score);
};

}  // namespace chainfall
