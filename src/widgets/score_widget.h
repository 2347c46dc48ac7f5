#pragma once

#include <array>

#include "platform/scene/component.h"

namespace chainfall::platform {
class GameObject;
class Image;
class Text;
}  // namespace chainfall::platform

namespace chainfall {

struct LevelData;

// The level's score and its three stars. A star, once reached, stays reached for the level.
class ScoreWidget : public platform::Behaviour {
public:
    platform::Image* progressBarImage = nullptr;  // filled from the left, in whole percents of star 3
    platform::Text* scoreText = nullptr;
    bool star1Achieved = false;
    bool star2Achieved = false;
    bool star3Achieved = false;
    int star1 = 0;
    int star2 = 0;
    int star3 = 0;

    // Puts a score widget with its bar and score text on `root`.
    static ScoreWidget& Build(platform::GameObject& root);

    // Takes the level's star thresholds and shows a score of 0.
    void Initialize(const LevelData& levelData);
    void UpdateScore(int score);
    // value as whole percents of the third star's threshold (a threshold of 0 counts as reached).
    int GetProgressValue(int value) const;
    int Score() const { return score; }
    // Stars a score earns: 3, 2 or 1 for the highest threshold it reaches, else 0.
    int GetStars(int value) const;

private:
    void ReachStars();

    int score = 0;
};

}  // namespace chainfall
