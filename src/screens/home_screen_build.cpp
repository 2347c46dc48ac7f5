// How the home screen looks: the sky over the hills, the title over a chain of the six tiles,
// the promotion panel (when there is one), the big play button, the daily reward and the wheel side by side,
// and a row of round buttons.
#include <string>

#include "art/palette.h"
#include "art/sprite_names.h"
#include "platform/scene/game_object.h"
#include "platform/ui/graphics.h"
#include "popups/popup_looks.h"
#include "screens/home_screen.h"
#include "screens/load_json_from_url.h"
#include "screens/scenes.h"
#include "screens/screen_layout.h"
#include "widgets/sound_switch.h"
#include "widgets/ui_builder.h"

namespace chainfall {

using platform::GameObject;
using platform::Vec2;

namespace {

// The two rows are laid out from these. Round buttons 170 wide at a step of 215 leave 45 between
// neighbours. The feature buttons are placed at x -250 and 250, so at a width of 470 they leave 30
// between them; widening one means moving both.
constexpr Vec2 RoundSize{170, 170};
constexpr float RoundRowY = -760;
constexpr float RoundSpacing = 215;
constexpr Vec2 FeatureSize{470, 210};
constexpr float FeatureRowY = -390;

void AddTitle(GameObject& screen) {
    platform::Text& title = UiBuilder::AddText(screen, "Title", "Chainfall", 170, {1000, 230}, {0, 600});
    title.Outline = true;
    title.OutlineColor = platform::Color::Rgb(0x3B2A6B, 0.95f);
    constexpr float tileSize = 96, spacing = 104;
    // The offset of 2.5 centres exactly six tiles: the first stands at x -260 and the last at 260.
    // Another number of tiles needs (count - 1) / 2 here, or the chain hangs to one side.
    for (size_t i = 0; i < sprite_names::Tiles.size(); ++i) {
        const float x = (float(i) - 2.5f) * spacing;
        const float y = 420 + (i % 2 ? -14.f : 14.f);  // a chain swung across the screen
        UiBuilder::AddArt(screen, "TitleTile" + std::to_string(i + 1), sprite_names::Tiles[i],
                          {tileSize, tileSize}, {x, y});
    }
}

// A wide button with its picture at the left and its label beside it.
platform::Button& AddFeature(GameObject& screen, const std::string& handler, const std::string& label,
                             std::string_view plate, std::string_view icon, float x,
                             std::function<void()> onClick) {
    // The button's own label stays empty, because the caption is a separate text moved right of
    // the centre to make room for the icon. Both are children of the button, so they go with it
    // when it is hidden.
    platform::Button& button =
        PopupLooks::AddButton(screen, handler, "", plate, FeatureSize, {x, FeatureRowY}, std::move(onClick));
    UiBuilder::AddArt(button.Object(), "Icon", icon, {130, 130}, {-150, 6});
    platform::Text& text = UiBuilder::AddText(button.Object(), "Caption", label, 52, {300, 120}, {60, 6});
    text.Outline = true;
    text.OutlineColor = platform::Color::Rgb(0x1E2A48, 0.8f);
    return button;
}

platform::Button& AddRound(GameObject& screen, const std::string& handler, std::string_view sprite, int slot,
                           std::function<void()> onClick) {
    const Vec2 at{(float(slot) - 1.5f) * RoundSpacing, RoundRowY};
    return PopupLooks::AddButton(screen, handler, "", sprite, RoundSize, at, std::move(onClick));
}

}  // namespace

void HomeScreen::BuildScene(platform::Scene& scene) {
    // The click handlers below capture this reference, which stands for the screen component
    // itself and not for a local, so they still work after this function has returned. They need
    // the screen to live as long as its buttons.
    auto& screen = ScreenLayout::Create<HomeScreen>(scene);
    GameObject& root = screen.Object();
    ScreenLayout::AddBackdrop(screen, sprite_names::HomeBackground);
    AddTitle(root);
    AddLivesAndCoins(screen);
    LoadJsonFromUrl::Build(root);
    platform::Button& play =
        PopupLooks::AddButton(root, "OnPlayButtonPressed", "Play", sprite_names::Button, {640, 240}, {0, -70},
                              [&screen] { screen.OnPlayButtonPressed(); });
    PopupLooks::LabelOf(play).FontSize = 96;
    // This button is kept because ShowDailyReward switches it on and off as a claim opens or
    // closes. The wheel has a fixed place and does not move over when it is hidden.
    screen.dailyRewardButton =
        &AddFeature(root, "OnDailyRewardButtonPressed", "Daily reward", sprite_names::ButtonOrange,
                    sprite_names::GiftBox, -250, [&screen] { screen.OnDailyRewardButtonPressed(); });
    AddFeature(root, "OnSpinButtonPressed", "Lucky wheel", sprite_names::ButtonBlue, sprite_names::Wheel, 250,
               [&screen] { screen.OnSpinButtonPressed(); });
    AddRound(root, "OnSettingsButtonPressed", sprite_names::SettingsIcon, 0,
             [&screen] { screen.OnSettingsButtonPressed(); });
    platform::Button& music = AddRound(root, "OnMusicButtonPressed", sprite_names::MusicOn, 1,
                                       [&screen] { screen.OnMusicButtonPressed(); });
    // The switch is attached after its button is made, since it needs the button to sit on. The
    // press handler reads musicButton at the time of the click, not when it is bound, so this
    // order is fine.
    screen.musicButton =
        &SoundSwitch::Add(music, SoundSwitch::Kind::Music, sprite_names::MusicOn, sprite_names::MusicOff);
    platform::Button& sound = AddRound(root, "OnSoundButtonPressed", sprite_names::SoundOn, 2,
                                       [&screen] { screen.OnSoundButtonPressed(); });
    screen.soundButton =
        &SoundSwitch::Add(sound, SoundSwitch::Kind::Sound, sprite_names::SoundOn, sprite_names::SoundOff);
    AddRound(root, "OnRateButtonPressed", sprite_names::RateIcon, 3,
             [&screen] { screen.OnRateButtonPressed(); });
}

}  // namespace chainfall
