/*
 * Ties scene names to the functions that build them and supplies the pieces several screens have
 * in common. The shared widgets are created as children of the screen passed in. They get
 * OpenPopup or ShowAlert as a callback, which is how a tap in a widget reaches the GameManager's
 * dialogs.
 */
#include "screens/scenes.h"

#include <string>

#include "platform/input/input.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/game_object.h"
#include "popups/alert_popup.h"
#include "popups/game_manager.h"
#include "progress/check_for_free_lives.h"
#include "screens/base_screen.h"
#include "screens/editor_screen.h"
#include "screens/game_scene.h"
#include "screens/home_screen.h"
#include "screens/level_screen.h"
#include "screens/select_map_screen.h"
#include "widgets/buy_coins_widget.h"
#include "widgets/buy_lives_widget.h"
#include "widgets/rewarded_ad_button.h"
#include "widgets/ui_builder.h"

namespace chainfall {
namespace {

void OpenPopup(const std::string& path) {
    if (GameManager* manager = GameManager::Instance()) manager->OnShowDialog<Popup>(path);
}

// The text is dropped when there is no manager or no dialog comes back.
void ShowAlert(const std::string& text) {
    GameManager* manager = GameManager::Instance();
    if (AlertPopup* alert = manager ? manager->OnShowDialog<AlertPopup>("Popups/AlertPopup") : nullptr)
        alert->SetText(text);
}

}  // namespace

// The builders are handed over, not called. The names are the keys by which scenes are asked for,
// so renaming one means changing its callers too.
void RegisterScenes(platform::Runtime& runtime) {
    runtime.RegisterScene("Home", HomeScreen::BuildScene);
    runtime.RegisterScene("SelectMap", SelectMapScreen::BuildScene);
    runtime.RegisterScene("Level", LevelScreen::BuildScene);
    runtime.RegisterScene("Game", GameScene::Build);
    runtime.RegisterScene("Editor", EditorScreen::BuildScene);
}

// The timer comes first: the lives widget takes the scene's timer when it starts.
void AddLivesAndCoins(BaseScreen& screen) {
    screen.Object().CreateChild("FreeLives").AddComponent<CheckForFreeLives>();
    platform::GameObject& lives = screen.Object().CreateChild("BuyLivesWidget");
    // The two widgets mirror each other about the centre: 540 units apart and 420 wide, they leave
    // 120 between them.
    UiBuilder::AddRect(lives, {420, 120}, {-270, 860});
    BuyLivesWidget::Build(lives).OpenPopup = OpenPopup;
    platform::GameObject& coins = screen.Object().CreateChild("BuyCoinsWidget");
    UiBuilder::AddRect(coins, {420, 120}, {270, 860});
    BuyCoinsWidget::Build(coins).OpenPopup = OpenPopup;
}

void AddRewardedAdButton(BaseScreen& screen) {
    platform::GameObject& object = screen.Object().CreateChild("RewardedAdButton");
    UiBuilder::AddRect(object, {300, 150}, {360, 700});
    RewardedAdButton::Build(object).ShowAlert = ShowAlert;
}

// Consuming the press is what keeps one key from being acted on twice; without an input device the
// answer is false.
bool TakeBackKey() {
    platform::Input* input = platform::Engine::Current().input;
    if (!input || !input->BackPressed()) return false;
    input->ConsumeBack();
    return true;
}

}  // namespace chainfall
