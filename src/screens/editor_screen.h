#pragma once

#include <cstdint>
#include <string>

#include "screens/base_screen.h"

namespace chainfall::platform {
class Scene;
class Text;
}  // namespace chainfall::platform

namespace chainfall {

class NumberField;
class TileSpriteList;

// The level checker ("Editor"), a developer scene outside the game's navigation: a level number
// to step through and play through the normal start popup, and a check that every level record
// loads and every goal has a picture. Its start gives 999 of every powerup for trying levels.
class EditorScreen final : public BaseScreen {
public:
    static constexpr int32_t TestStock = 999;

    NumberField* input = nullptr;
    platform::Text* txtDebug = nullptr;
    const TileSpriteList* tileSprites = nullptr;
    int32_t level = 0;

    // The text as a decimal number; anything else is logged and counts as 0.
    static int32_t ParseLevel(const std::string& text);
    void OnClickSubLevel();
    void OnClickAddLevel();
    void OnClickPlay();
    // A level with a record opens its start popup; any other number opens nothing.
    void SelectLevel(int32_t number);
    void OnClickCheckAllLevel();

    static void BuildScene(platform::Scene& scene);

protected:
    void Start() override;

private:
    void ShowLevel();
    void ShowResult(const std::string& line);
    // The check of one level; throws, with the reason, when its record or a goal picture is missing.
    void CheckLevel(int32_t number) const;
};

}  // namespace chainfall
