/*
 * Prepares the dialog for one level and sends the player into the game scene. LoadLevelData must
 * run for each level shown: it sets the number that the offer, the stars and both starts read,
 * rebuilds the goal row and stores the colour draw. Play goes through an interstitial to
 * _StartLevel, the bonus through a rewarded video to DoneVideoAdd5Moves. Both share the starting
 * flag, so the first one pressed blocks the other until a level is loaded again or the video is
 * left unfinished.
 */
#include "popups/start_game_popup.h"

#include <stdexcept>
#include <string>

#include "art/sprite_names.h"
#include "board/level_data.h"
#include "platform/prefs/preferences.h"
#include "platform/runtime/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"
#include "pools/board_pools_setup.h"
#include "pools/color_draw.h"
#include "pools/tile_sprite_list.h"
#include "popups/game_manager.h"
#include "popups/popup_looks.h"
#include "progress/join_game_helper.h"
#include "widgets/goals_widget.h"
#include "widgets/level_goal.h"
#include "widgets/ui_builder.h"

namespace chainfall {

using platform::GameObject;
using platform::Vec2;

namespace {

constexpr Vec2 PanelSize{960, 1180};

}  // namespace

// The number is set before ShowOffer and ShowStars, which work from numLevel. Earlier goal items
// go first, so loading twice does not double the row.
void StartGamePopup::LoadLevelData(const LevelData& level) {
    ClearItems();
    numLevel = level.Number();
    // Without this reset, a popup loaded again after an earlier start would ignore its buttons.
    starting = false;
    ShowOffer();
    if (levelText) levelText->Value = "Level " + std::to_string(numLevel);
    ShowStars();
    // One draw serves both uses: it is stored in the preferences and handed to GoalSprite.
    // Shuffling again for either would make them disagree.
    std::vector<ColorTileType> drawn = ColorDraw::Shuffled(level.AvailableColors);
    if (platform::Preferences* prefs = platform::Engine::Current().prefs) ColorDraw::Store(*prefs, drawn);
    const TileSpriteList* sprites = TileSprites();
    if (!goalTemplate) goalTemplate = GoalItem::Template();
    GameObject& parent = goalGroup ? *goalGroup : Object();
    for (const LevelGoalData& goal : level.Goals) {
        auto* item = goalTemplate.Instantiate(parent).GetComponent<GoalItem>();
        // Thrown before the item joins the list, so items holds no null pointer for the row layout
        // to follow.
        if (!item) throw std::logic_error("goal item template without a GoalItem");
        item->Initialize(goal, sprites ? GoalSprite(*sprites, goal, drawn) : nullptr);
        items.push_back(item);
    }
    std::vector<GameObject*> row;
    for (GoalItem* item : items) row.push_back(&item->Object());
    LayOutGoalRow(row);
}

// Picks one of two button groups. At level 3 the plain group shows even with a video ready; from
// level 4 on the video decides. playButton then follows the group picked, found by the child name
// that AddPlay gives, so the two names must stay the same.
void StartGamePopup::ShowOffer() {
    const bool on = PopupServices::IsRewardedReady() && numLevel >= FirstLevelWithOffer;
    if (tranPlayAds) tranPlayAds->SetActive(on);
    if (tranPlayNoAds) tranPlayNoAds->SetActive(!on);
    GameObject* shown = on ? tranPlayAds : tranPlayNoAds;
    GameObject* play = shown ? shown->FindChild("OnPlayButtonPressed") : nullptr;
    playButton = play ? play->GetComponent<platform::Button>() : nullptr;
}

bool StartGamePopup::IsOfferShown() const {
    // Reads what is on screen and not the ad state, which may have changed since ShowOffer ran.
    return tranPlayAds && tranPlayAds->ActiveSelf();
}

void StartGamePopup::ShowStars() {
    platform::Preferences* prefs = platform::Engine::Current().prefs;
    const int best = prefs ? prefs->GetInt(PrefKeys::LevelStars(numLevel), 0) : 0;
    // A stored 2 lights the first two stars; a value outside 1 to 3, such as 7, lights none.
    const int lit = best >= 1 && best <= 3 ? best : 0;
    for (size_t i = 0; i < starImages.size(); ++i)
        if (starImages[i])
            starImages[i]->sprite = int(i) < lit ? enabledStarSprites[i] : disabledStarSprites[i];
}

void StartGamePopup::OnPlayButtonPressed() {
    if (starting) return;
    starting = true;
    PopupServices::PlayButtonClick();
    // The level starts from the callback, after the ad. alive.Guard ties that to this popup, which
    // may be gone by then.
    PopupServices::ShowInterstitial(alive.Guard([this] { _StartLevel(); }));
}

void StartGamePopup::_StartLevel() {
    JoinGameHelper::StartLevel(numLevel);
    if (GameManager* manager = GameManager::Instance()) manager->OnLoadScene("Game");
}

void StartGamePopup::OnAdd5MovesAndPlay() {
    if (starting) return;
    starting = true;
    PopupServices::PlayButtonClick();
    PopupServices::ShowRewarded(alive.Guard([this](bool done) { DoneVideoAdd5Moves(done); }));
}

void StartGamePopup::DoneVideoAdd5Moves(bool done) {
    // The player may choose again, and the offer is worked out anew because a video may no longer
    // be ready.
    if (!done) {
        starting = false;
        return ShowOffer();
    }
    JoinGameHelper::StartLevel(numLevel);
    JoinGameHelper::Add5Moves();
    if (GameManager* manager = GameManager::Instance()) manager->OnLoadScene("Game");
}

void StartGamePopup::OnCompleteHide() {
    // Goal items last for one showing: pointers taken from Items() must not be kept past this.
    ClearItems();
    Popup::OnCompleteHide();
}

// The level map has no board: the goal pictures are made for its scene the first time.
const TileSpriteList* StartGamePopup::TileSprites() {
    // Found or made once and then kept; a list assigned from outside is used without a search.
    if (tileSprites) return tileSprites;
    std::vector<TileSpriteList*> found;
    for (const auto& root : Object().GetScene().Roots())
        if (!root->IsDestroyed()) root->GetComponentsInChildren(found, true);
    // The first list found wins; one is made only when the search finds none.
    tileSprites = found.empty() ? &CreateTileSpriteList(Object().GetScene()) : found.front();
    return tileSprites;
}

void StartGamePopup::ClearItems() {
    for (GoalItem* item : items) GameObject::Destroy(item->Object());
    items.clear();
}

namespace {

// Both groups get their play button here, under the child name ShowOffer looks for. The handler
// refers to the component, so the button must not outlive it; it sits below the popup's own root.
platform::Button& AddPlay(GameObject& group, StartGamePopup& popup, Vec2 size, Vec2 position) {
    platform::Button& play = PopupLooks::AddButton(group, "OnPlayButtonPressed", "Play", sprite_names::Button,
                                                   size, position, [&popup] { popup.OnPlayButtonPressed(); });
    PopupLooks::LabelOf(play).FontSize = 76;
    return play;
}

// Both groups take the same place on the panel, since ShowOffer leaves only one of them active.
GameObject& AddButtonGroup(GameObject& panel, const char* name) {
    GameObject& group = panel.CreateChild(name);
    UiBuilder::AddRect(group, {PanelSize.x, 200}, {0, -390});
    return group;
}

}  // namespace

void StartGamePopup::Build(GameObject& root) {
    auto& popup = root.AddComponent<StartGamePopup>();
    GameObject& panel = PopupLooks::BuildPanel(root, popup, PanelSize, "Level");
    // The ribbon's title doubles as the level text: LoadLevelData turns "Level" into, say, "Level
    // 12". BuildPanel has to supply this child path.
    popup.levelText = panel.FindChild("Ribbon/Title")->GetComponent<platform::Text>();
    const std::array<Vec2, 3> starAt = {Vec2{-230, 320}, Vec2{0, 360}, Vec2{230, 320}};
    // The stars start out lit, the middle one larger and 40 higher; ShowStars sets the sprites
    // once the level is known.
    for (size_t i = 0; i < starAt.size(); ++i) {
        popup.starImages[i] = &PopupLooks::AddArt(panel, "Star" + std::to_string(i + 1), sprite_names::StarOn,
                                                  i == 1 ? Vec2{230, 230} : Vec2{190, 190}, starAt[i]);
        popup.enabledStarSprites[i] = PopupLooks::FindSprite(sprite_names::StarOn);
        popup.disabledStarSprites[i] = PopupLooks::FindSprite(sprite_names::StarOff);
    }
    PopupLooks::AddLabel(panel, "GoalsCaption", "Goals", PopupLooks::TextSize, {600, 80}, {0, 150});
    popup.goalGroup = &panel.CreateChild("GoalGroup");
    UiBuilder::AddRect(*popup.goalGroup, {PanelSize.x - 80, 220}, {0, -50});
    popup.goalTemplate = GoalItem::Template();

    popup.tranPlayNoAds = &AddButtonGroup(panel, "TranPlayNoAds");
    AddPlay(*popup.tranPlayNoAds, popup, PopupLooks::WideButton, {0, 0});
    popup.tranPlayAds = &AddButtonGroup(panel, "TranPlayAds");
    AddPlay(*popup.tranPlayAds, popup, PopupLooks::HalfButton, {-210, 0});
    platform::Button& bonus =
        PopupLooks::AddButton(*popup.tranPlayAds, "OnAdd5MovesAndPlay", "+5 Moves", sprite_names::ButtonBlue,
                              PopupLooks::HalfButton, {210, 0}, [&popup] { popup.OnAdd5MovesAndPlay(); });
    PopupLooks::AddArt(bonus.Object(), "Video", sprite_names::VideoIcon, {90, 90}, {-125, 6});
    PopupLooks::LabelOf(bonus).FontSize = 50;
    // Moves the caption to the right, clear of the video icon on the left.
    PopupLooks::LabelOf(bonus).Object().GetComponent<platform::RectTransform>()->SetAnchoredPosition({45, 6});
    PopupLooks::AddCloseButton(panel, PanelSize, "ClickCloseDialog", [&popup] { popup.ClickCloseDialog(); });
}

}  // namespace chainfall
