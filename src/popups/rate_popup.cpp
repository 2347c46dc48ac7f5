/*
 * Asks for a rating and records the answer in a preference, which IsShowRate reads to decide
 * whether to ask again. Both star handlers share the answered flag, so the first tap decides and
 * later ones are ignored until OnShow clears it. Five stars also credit coins and open the store
 * page.
 */
#include "popups/rate_popup.h"

#include <string>
#include <utility>

#include "art/sprite_names.h"
#include "platform/prefs/preferences.h"
#include "platform/runtime/engine.h"
#include "platform/scene/game_object.h"
#include "popups/popup_looks.h"
#include "popups/popup_services.h"
#include "progress/coins_system.h"
#include "progress/join_game_helper.h"
#include "progress/store_page.h"

namespace chainfall {

namespace {

constexpr platform::Vec2 PanelSize{900, 760};
constexpr platform::Vec2 StarSize{150, 150};
constexpr float StarSpacing = 160;

}  // namespace

// Without preferences no answer can be remembered, so the prompt counts as not yet answered.
bool RatePopup::IsShowRate() {
    platform::Preferences* prefs = platform::Engine::Current().prefs;
    return !prefs || prefs->GetInt(PrefKeys::ShowRate) != 1;
}

void RatePopup::OnShowRate() {
    if (platform::Preferences* prefs = platform::Engine::Current().prefs)
        prefs->SetInt(PrefKeys::ShowRate, 1);
}

// Level 21 gives 22 % 11 = 0 and is due; level 11 gives 1 and is not. The stored flag is read
// last, only when stars and level already fit.
bool RatePopup::IsDueAfterWin(int level, int stars) {
    return stars == 3 && (level + 1) % 11 == 0 && IsShowRate();
}

void RatePopup::RateInStore() {
    StorePage::Open();
    OnShowRate();
}

void RatePopup::OnShow(std::any shownData, std::function<void()> callback) {
    Popup::OnShow(std::move(shownData), std::move(callback));
    answered = false;
}

void RatePopup::OnClick4Stars() {
    if (answered) return;
    answered = true;
    PopupServices::PlayButtonClick();
    OnShowRate();
    OnCloseDialog();
}

void RatePopup::OnClick5Stars() {
    if (answered) return;
    answered = true;
    PopupServices::PlayButtonClick();
    {
        // The batch joins the coins and the flag into one write, and the braces end it before the
        // popup closes.
        platform::PreferencesBatch batch(platform::Engine::Current().prefs);
        CoinsSystem::Shared().BuyCoins(RateCoins);
        RateInStore();
    }
    OnCloseDialog();
}

// Five stars in a row: the first four are "fewer than five", the last is five.
void RatePopup::Build(platform::GameObject& root) {
    auto& popup = root.AddComponent<RatePopup>();
    platform::GameObject& panel = PopupLooks::BuildPanel(root, popup, PanelSize, "Rate us");
    // The 100 is spelled out here and must change together with RateCoins.
    PopupLooks::AddLabel(panel, "Text", "Enjoying the game? Give it five stars for 100 coins!",
                         PopupLooks::TextSize, {780, 260}, {0, 120});
    for (int star = 0; star < 5; ++star) {
        const bool five = star == 4;
        // Centres run from -320 to 320 in steps of 160, which leaves 10 units between stars 150
        // wide.
        const platform::Vec2 at{(float(star) - 2) * StarSpacing, -140};
        PopupLooks::AddButton(panel, five ? "OnClick5Stars" : "OnClick4Stars", "", sprite_names::StarOn,
                              StarSize, at,
                              [&popup, five] { five ? popup.OnClick5Stars() : popup.OnClick4Stars(); });
    }
    PopupLooks::AddCloseButton(panel, PanelSize, "ClickCloseDialog", [&popup] { popup.ClickCloseDialog(); });
}

}  // namespace chainfall
