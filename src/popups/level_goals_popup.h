#pragma once

#include <any>
#include <functional>
#include <vector>

#include "platform/scene/object_template.h"
#include "platform/tween/tween.h"
#include "popups/popup.h"

namespace chainfall::platform {
class GameObject;
class PrefabRegistry;
}  // namespace chainfall::platform

namespace chainfall {

class GoalItem;
class TileSpriteList;
struct LevelData;

// The level's goals, shown as the level begins; it closes itself after a moment.
class LevelGoalsPopup final : public Popup {
public:
    static constexpr const char* Path = "Popups/LevelGoalsPopup";
    static constexpr float CloseDelay = 2.2f;  // seconds from being shown to closing

    const TileSpriteList* tileSprites = nullptr;  // found in the popup's scene when not set
    platform::GameObject* goalGroup = nullptr;
    platform::ObjectTemplate goalTemplate;

    // One goal line per goal of the level. Takes this attempt's colour draw out of the
    // preferences (random-colour goals show their drawn colour), so the next start draws anew.
    void SetGoals(const LevelData& levelData);
    void OnShow(std::any data, std::function<void()> callback) override;
    void OnHide() override;

    const std::vector<GoalItem*>& Items() const { return items; }

    // The template of "Popups/LevelGoalsPopup".
    static void Build(platform::GameObject& root);

protected:
    void OnDestroy() override;

private:
    const TileSpriteList* TileSprites();
    void ClearItems();

    std::vector<GoalItem*> items;
    platform::Sequence closeSequence;
};

}  // namespace chainfall
