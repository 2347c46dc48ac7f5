/*
 * Runs a screen for trying and checking levels by number. Minus and plus parse the field, step the
 * number and write it back; Play parses the field and opens the start popup with the loaded
 * record. The check button takes the numbers from 1 up through CheckLevel, which reports a problem
 * by throwing; the first failure is logged, shown and ends the run. BuildScene creates the screen
 * and connects its buttons to these handlers.
 */
#include "screens/editor_screen.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <memory>
#include <stdexcept>
#include <vector>

#include "art/sprite_names.h"
#include "board/file_utils.h"
#include "board/level_data.h"
#include "platform/assets/asset_loader.h"
#include "platform/prefs/preferences.h"
#include "platform/runtime/engine.h"
#include "platform/scene/game_object.h"
#include "platform/services/log.h"
#include "platform/ui/graphics.h"
#include "pools/board_pools_setup.h"
#include "pools/list_shuffle.h"
#include "pools/tile_sprite_list.h"
#include "popups/game_manager.h"
#include "popups/popup_looks.h"
#include "popups/start_game_popup.h"
#include "progress/join_game_helper.h"
#include "screens/screen_layout.h"
#include "widgets/number_field.h"
#include "widgets/ui_builder.h"

namespace chainfall {

using platform::Engine;

// The whole text must be a number that fits int32_t: "12a", " 7" and "3000000000" all give 0, the
// same result as a typed 0. A negative number is returned as it is.
int32_t EditorScreen::ParseLevel(const std::string& text) {
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc() && end == text.data() + text.size()) return value;
    platform::Log::Info("ParseLevel: \"" + text + "\" is not a level number");
    return 0;
}

void EditorScreen::Start() {
    BaseScreen::Start();
    // Writes TestStock over the saved counts of tools 0 to 3 at each start of this screen,
    // whatever they held before.
    if (platform::Preferences* prefs = Engine::Current().prefs)
        for (int tool = 0; tool < 4; ++tool) prefs->SetInt(PrefKeys::NumBoosters(tool), TestStock);
}

void EditorScreen::OnClickSubLevel() {
    // A field of 5 becomes 4, while 1, 0 and text that is not a number all become 1.
    level = std::max(ParseLevel(input ? input->Value() : "") - 1, 1);
    ShowLevel();
}

void EditorScreen::OnClickAddLevel() {
    const int32_t parsed = ParseLevel(input ? input->Value() : "");
    // The largest int32_t stays as it is, since adding 1 would overflow. Text that is not a number
    // parses as 0 and so becomes 1.
    level = parsed < std::numeric_limits<int32_t>::max() ? parsed + 1 : parsed;
    ShowLevel();
}

void EditorScreen::OnClickPlay() {
    // Reads the field and not the stored level, so a number typed by hand counts without pressing
    // minus or plus first.
    SelectLevel(ParseLevel(input ? input->Value() : ""));
}

void EditorScreen::SelectLevel(int32_t number) {
    std::shared_ptr<LevelData> record = FileUtils::LoadLevel(number);
    GameManager* manager = GameManager::Instance();
    // A number whose record does not load opens no popup.
    if (!record || !manager) return;
    if (auto* popup = manager->OnShowDialog<StartGamePopup>(StartGamePopup::Path))
        popup->LoadLevelData(*record);
}

void EditorScreen::ShowLevel() {
    if (input) input->SetValue(std::to_string(level));
}

namespace {

// The picture a goal display shows for `goal`, with `colors` the level's drawn colour list; goals
// that show none pass. Throws, with the reason, when the picture cannot be found.
void LookUpPicture(const TileSpriteList& sprites, const LevelGoalData& goal,
                   const std::vector<ColorTileType>& colors) {
    const platform::Sprite* picture = nullptr;
    switch (goal.Type) {
        case GoalType::CollectTiles:
            picture = sprites.GetColorTileSpr(goal.ColorTileType);
            break;
        case GoalType::CollectRandomTiles:
            // The goal's value serves as an index into the drawn colours: with four colours 0 to 3
            // pass and 4 throws, and an empty list refuses every value.
            if (size_t(goal.RandomColorTileType) >= colors.size())
                throw std::out_of_range("a random-colour goal names a colour beyond the level's list");
            picture = sprites.GetColorTileSpr(colors[size_t(goal.RandomColorTileType)]);
            break;
        case GoalType::CollectSlots:
            picture = sprites.GetSlotSpr(goal.SlotType);
            break;
        case GoalType::CollectBlockers:
            picture = sprites.GetBlockerSpr(goal.BlockerType);
            break;
        case GoalType::CollectCollectibles:
            picture = sprites.GetCollectibleTileSpr(goal.CollectibleType);
            break;
        default:
            // Returns past the null check below, which would otherwise throw for goal kinds that
            // need no picture.
            return;
    }
    if (!picture)
        throw std::out_of_range("a goal of kind " + std::string(ToString(goal.Type)) + " has no picture");
}

}  // namespace

// As the goal displays do it: the colours drawn are a shuffled copy of the level's list.
void EditorScreen::CheckLevel(int32_t number) const {
    std::shared_ptr<LevelData> record = FileUtils::LoadLevel(number);
    if (!record) throw std::runtime_error("the record does not load");
    std::vector<ColorTileType> colors = record->AvailableColors;
    // The order is drawn anew on each call, so two checks of one level may look up different
    // colours for the same random-colour goal. The record's own list keeps its order.
    ListShuffle::Shuffle(colors);
    // Thrown before the goals are looked at, so without a sprite list even a level with no goals
    // fails.
    if (!tileSprites) throw std::logic_error("no goal pictures to look in");
    for (const LevelGoalData& goal : record->Goals) LookUpPicture(*tileSprites, goal, colors);
}

void EditorScreen::OnClickCheckAllLevel() {
    const platform::AssetLoader* assets = Engine::Current().assets;
    // The number of entries is taken as the last level number, so the levels must be numbered from
    // 1 without gaps. With only 1, 2 and 4 present, the loop asks for 1 to 3 and never reaches 4.
    const size_t count = assets ? assets->ListFolder("Levels").size() : 0;
    if (count == 0) return ShowResult("Debug: Null all levels");
    for (size_t n = 1; n <= count; ++n) {
        try {
            CheckLevel(int32_t(n));
        } catch (const std::exception& failure) {
            // The log gets the reason, while the screen shows only the level's number. Returning
            // here keeps that number on display, as the closing line would replace it.
            platform::Log::Error("Level " + std::to_string(n) + ": " + failure.what());
            return ShowResult("Debug: Can't load level: " + std::to_string(n));
        }
    }
    ShowResult("Debug: Done load: " + std::to_string(count) + " levels");
}

void EditorScreen::ShowResult(const std::string& line) {
    if (txtDebug) txtDebug->Value = line;
}

void EditorScreen::BuildScene(platform::Scene& scene) {
    auto& screen = ScreenLayout::Create<EditorScreen>(scene);
    ScreenLayout::AddBackdrop(screen, sprite_names::GameBackground);
    // CheckLevel needs this list to find the goal pictures and throws without it.
    screen.tileSprites = &CreateTileSpriteList(scene);
    platform::GameObject& root = screen.Object();
    const platform::Vec2 panelSize{940, 1240};
    platform::Image& panel = PopupLooks::AddArt(root, "Panel", sprite_names::PopupPanel, panelSize, {0, 60});
    // Lets the panel art fill the whole of panelSize instead of keeping its own proportions.
    panel.PreserveAspect = false;
    // The offset is 1240 / 2 - 10 = 610, which follows panelSize if the height is changed.
    platform::Image& ribbon = PopupLooks::AddArt(panel.Object(), "Ribbon", sprite_names::Ribbon, {810, 200},
                                                 {0, panelSize.y / 2 - 10});
    platform::Text& title = UiBuilder::AddText(ribbon.Object(), "Title", "Level checker",
                                               PopupLooks::TitleSize, {560, 110}, {0, 12});
    title.Outline = true;
    title.OutlineColor = platform::Color::Rgb(0x7A1E2C, 0.9f);
    platform::GameObject& body = panel.Object();
    PopupLooks::AddLabel(body, "Hint", "Level number", PopupLooks::TextSize, {800, 80}, {0, 380});
    // Set before the buttons are added, so their handlers find a field to read. They capture the
    // screen by reference and must not run after it is gone.
    screen.input = &NumberField::Build(body, "Input", {420, 150}, {0, 250});
    // Gives Play a valid number before anything has been typed.
    screen.input->SetValue("1");
    PopupLooks::AddButton(body, "OnClickSubLevel", "-", sprite_names::RoundButton, {150, 150}, {-330, 250},
                          [&screen] { screen.OnClickSubLevel(); });
    PopupLooks::AddButton(body, "OnClickAddLevel", "+", sprite_names::RoundButton, {150, 150}, {330, 250},
                          [&screen] { screen.OnClickAddLevel(); });
    PopupLooks::AddButton(body, "OnClickPlay", "Play", sprite_names::ButtonOrange, PopupLooks::WideButton,
                          {0, 40}, [&screen] { screen.OnClickPlay(); });
    PopupLooks::AddButton(body, "OnClickCheckAllLevel", "Check all levels", sprite_names::ButtonBlue,
                          {700, 180}, {0, -170}, [&screen] { screen.OnClickCheckAllLevel(); });
    // Starts empty and is filled by ShowResult, where each result replaces the one before.
    screen.txtDebug = &PopupLooks::AddLabel(body, "TxtDebug", "", 46, {840, 200}, {0, -400});
}

}  // namespace chainfall
