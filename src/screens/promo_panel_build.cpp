// How the promotion panel looks: a see-through plate across Home between the title and the play
// button, up to four cream cards on it (picture over title), and round arrows at its ends when
// there are more pages.
#include <string>

#include "art/palette.h"
#include "art/sprite_names.h"
#include "platform/scene/game_object.h"
#include "platform/ui/graphics.h"
#include "popups/popup_looks.h"
#include "screens/data_object.h"
#include "screens/load_json_from_url.h"
#include "widgets/ui_builder.h"

namespace chainfall {

using platform::GameObject;
using platform::Vec2;

namespace {

constexpr Vec2 PanelSize{1040, 294};
constexpr Vec2 PanelAt{0, 205};
constexpr Vec2 CardSize{200, 258};
constexpr Vec2 IconSize{150, 150};
constexpr Vec2 ArrowSize{96, 96};

DataObject& MakeCard(GameObject& parent, int n) {
    // Placed on the plate when its page is shown.
    platform::Button& button = PopupLooks::AddButton(parent, "OnPromo" + std::to_string(n), "",
                                                     sprite_names::PromoCard, CardSize, {}, {});
    auto& card = button.Object().AddComponent<DataObject>();
    button.AddListener([&card] { card.OnClick(); });
    card.icon = &UiBuilder::AddArt(button.Object(), "Icon", sprite_names::PromoLoading, IconSize, {0, 36});
    card.icon->PreserveAspect = true;
    card.title = &UiBuilder::AddText(button.Object(), "Title", "", 30, {184, 78}, {0, -86});
    card.title->color = platform::Color::Rgb(0x4A3760);
    return card;
}

}  // namespace

LoadJsonFromUrl& LoadJsonFromUrl::Build(GameObject& screen) {
    GameObject& holder = screen.CreateChild("Promotion");
    UiBuilder::AddRect(holder, PanelSize, PanelAt);
    auto& loader = holder.AddComponent<LoadJsonFromUrl>();
    GameObject& plate =
        UiBuilder::AddArt(holder, "PromoPanel", sprite_names::PromoPanel, PanelSize, {}).Object();
    loader.panel = &plate;
    GameObject& cards = plate.CreateChild("Items");
    UiBuilder::AddRect(cards, PanelSize, {});
    loader.parentTran = &cards;
    loader.dataTemplate = MakeCard;
    const float arrowX = PanelSize.x / 2 - 28;  // over the plate's rim, clear of the cards
    loader.previousPage =
        &PopupLooks::AddButton(plate, "OnPreviousPromoPage", "", sprite_names::PromoArrowLeft, ArrowSize,
                               {-arrowX, 0}, [&loader] { loader.OnPreviousPromoPage(); });
    loader.nextPage = &PopupLooks::AddButton(plate, "OnNextPromoPage", "", sprite_names::PromoArrowRight,
                                             ArrowSize, {arrowX, 0}, [&loader] { loader.OnNextPromoPage(); });
    plate.SetActive(false);
    return loader;
}

}  // namespace chainfall
