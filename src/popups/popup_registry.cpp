/*
 * Pairs asset paths with the functions that build popups and hands the pairs to the prefab
 * registry. The table is a compile-time constant, so RegisterAll has no state of its own and only
 * walks it in order. It has to run before a popup is requested by path from that registry.
 */
#include "popups/popup_registry.h"

#include "platform/scene/game_object.h"
#include "platform/scene/prefab.h"
#include "popups/alert_popup.h"
#include "popups/buy_coins_popup.h"
#include "popups/buy_jelly_popup.h"
#include "popups/buy_lives_popup.h"
#include "popups/buy_powerups_popup.h"
#include "popups/confirmation_popup.h"
#include "popups/daily_reward_popup.h"
#include "popups/end_game_award_popup.h"
#include "popups/level_goals_popup.h"
#include "popups/lose_popup.h"
#include "popups/no_more_move_popup.h"
#include "popups/open_map_lock_popup.h"
#include "popups/out_of_moves_popup.h"
#include "popups/pause_popup.h"
#include "popups/rate_popup.h"
#include "popups/reward_popup.h"
#include "popups/settings_popup.h"
#include "popups/skip_complete_popup.h"
#include "popups/spin_popup.h"
#include "popups/start_game_popup.h"
#include "popups/win_popup.h"

namespace chainfall {
namespace {

// Holds a plain function pointer, which fits the popups' static Build functions but no lambda with
// captures. Path and function both have static lifetime, so nothing here has to be freed.
struct PopupTemplate {
    const char* path;
    void (*build)(platform::GameObject& root);
};

// One line per popup kind; a path without a line answers "CAN NOT LOAD DATA BY PATH".
constexpr PopupTemplate kTemplates[] = {
    {"Popups/AlertPopup", AlertPopup::Build},
    {"Popups/ConfirmationPopup", ConfirmationPopup::Build},
    {LevelGoalsPopup::Path, LevelGoalsPopup::Build},
    {NoMoreMovePopup::Path, NoMoreMovePopup::Build},
    {BuyLivesPopup::Path, BuyLivesPopup::Build},
    {BuyCoinsPopup::Path, BuyCoinsPopup::Build},
    {DailyRewardPopup::Path, DailyRewardPopup::Build},
    {SpinPopup::Path, SpinPopup::Build},
    {RewardPopup::Path, RewardPopup::Build},
    {StartGamePopup::Path, StartGamePopup::Build},
    {PausePopup::Path, PausePopup::Build},
    {WinPopup::Path, WinPopup::Build},
    {LosePopup::Path, LosePopup::Build},
    {OutOfMovesPopup::Path, OutOfMovesPopup::Build},
    {BuyJellyPopup::Path, BuyJellyPopup::Build},
    {EndGameAwardPopup::Path, EndGameAwardPopup::Build},
    {SkipCompletePopup::Path, SkipCompletePopup::Build},
    {BuyPowerupsPopup::Path, BuyPowerupsPopup::Build},
    {SettingsPopup::Path, SettingsPopup::Build},
    {RatePopup::Path, RatePopup::Build},
    {OpenMapLockPopup::Path, OpenMapLockPopup::Build},
};

}  // namespace

// A new popup needs its header and a line in kTemplates, but no change here. The path must match
// what callers ask with: SettingsPopup, for example, opens its question with
// "Popups/ConfirmationPopup".
void PopupRegistry::RegisterAll(platform::PrefabRegistry& prefabs) {
    for (const PopupTemplate& entry : kTemplates) prefabs.Register(entry.path, entry.build);
}

}  // namespace chainfall
