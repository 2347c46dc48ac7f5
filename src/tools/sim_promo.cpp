/*
 * Describes the promotion panel as JSON: SimPromo finds the panel in the scene, then copies its
 * items and page position, with IconName giving each picture's state as text.
 */
#include "tools/sim_promo.h"

#include "platform/runtime/runtime.h"
#include "platform/scene/game_object.h"
#include "screens/data_object.h"
#include "screens/load_json_from_url.h"

namespace chainfall {
namespace {

using Json = nlohmann::ordered_json;

// Loading leaves the switch for the last return, so a value outside the enumerators reads
// "loading" too.
const char* IconName(DataObject::IconState state) {
    switch (state) {
        case DataObject::IconState::Ok:
            return "ok";
        case DataObject::IconState::Placeholder:
            return "placeholder";
        case DataObject::IconState::Loading:
            break;
    }
    return "loading";
}

const LoadJsonFromUrl* FindPanel(platform::Runtime& runtime) {
    // The first panel found in the order of the roots is the one described.
    for (const auto& root : runtime.CurrentScene().Roots())
        if (const auto* panel = root->GetComponentInChildren<LoadJsonFromUrl>(true)) return panel;
    return nullptr;
}

}  // namespace

Json SimPromo(platform::Runtime& runtime) {
    const LoadJsonFromUrl* panel = runtime.CurrentScene().Name() == "Home" ? FindPanel(runtime) : nullptr;
    if (!panel) return nullptr;
    Json items = Json::array();
    // A hidden panel lists no items, but its page numbers are still given. Page() counts from 0,
    // so page 0 is written as 1.
    if (panel->Shown())
        for (const DataObject* item : panel->Items())
            items.push_back(
                {{"title", item->TitleText()}, {"url", item->url}, {"icon", IconName(item->State())}});
    return {{"shown", panel->Shown()},
            {"items", items},
            {"page", panel->Page() + 1},
            {"pages", panel->PageCount()}};
}

}  // namespace chainfall
