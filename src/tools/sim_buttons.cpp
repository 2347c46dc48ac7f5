/*
 * Walks the scene's object tree for the buttons a tap could press, and gives each a name that a
 * script can use. SimButtons chooses where the walk begins, and Collect goes down from there,
 * filtering with Interactable and naming with NameOf. ButtonScreenPoint and TouchReaches then turn
 * a found button into a place to touch and test what a touch there would hit. Nothing is kept
 * between calls and the results hold plain pointers, so collect again after a frame has run, since
 * it may have removed objects.
 */
#include "tools/sim_buttons.h"

#include <algorithm>

#include "platform/runtime/runtime.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"
#include "popups/game_manager.h"
#include "popups/purchasable_item.h"
#include "tools/button_names.h"

namespace chainfall {
namespace {

using platform::GameObject;

// The walk starts at the button's own object, and one enabled group that refuses input anywhere
// above is enough to block it. A disabled group has no say.
bool Interactable(const GameObject& object, const platform::Button& button) {
    if (!button.Enabled() || !button.Interactable) return false;
    for (const GameObject* o = &object; o; o = o->Parent())
        if (auto* group = o->GetComponent<platform::CanvasGroup>();
            group && group->Enabled() && (!group->Interactable || !group->BlocksRaycasts))
            return false;
    return true;
}

// "pack-N": the coin packs in the order the shop lists them.
std::string PackName(const GameObject& item) {
    // Counts the packs listed before this one, so the third pack is "pack-3" even with a heading
    // among its siblings, because children without a PurchasableItem do not count. An item without
    // a parent is "pack-1".
    int number = 1;
    if (const GameObject* list = item.Parent())
        for (const auto& sibling : list->Children()) {
            if (sibling.get() == &item) break;
            if (sibling->GetComponent<PurchasableItem>()) ++number;
        }
    return "pack-" + std::to_string(number);
}

const GameObject* WidgetOf(const GameObject& button) {
    // Starts above the button and stops at the first dialog, so a widget that holds a whole dialog
    // does not lend its name to the buttons inside. The nearest widget wins.
    for (const GameObject* o = button.Parent(); o && !o->GetComponent<Popup>(); o = o->Parent())
        if (o->Name.ends_with("Widget")) return o;
    return nullptr;
}

// The order decides: a pack's button that also sits in a widget still gets its pack name, and the
// handler rule is the last resort.
std::optional<std::string> NameOf(const GameObject& button) {
    if (auto* item = button.GetComponentInParent<PurchasableItem>()) return PackName(item->Object());
    if (const GameObject* widget = WidgetOf(button)) return HyphenatedWords(widget->Name, "Widget");
    return ButtonNameFromHandler(button.Name);
}

// Dialogs other than `root` are not part of what lies under them.
void Collect(GameObject& object, const GameObject* root, std::vector<SimButton>& out) {
    // An inactive object ends the walk for its whole subtree, so the objects below need no check
    // of their parents.
    if (!object.ActiveSelf() || object.IsDestroyed()) return;
    if (&object != root && object.GetComponent<Popup>()) return;
    if (auto* button = object.GetComponent<platform::Button>(); button && Interactable(object, *button)) {
        std::optional<std::string> name = NameOf(object);
        const auto taken = [&](const SimButton& b) { return b.Name == *name; };
        // The test for a name must come first, because `taken` reads through the optional.
        if (name && std::none_of(out.begin(), out.end(), taken)) out.push_back({*name, button});
    }
    for (const auto& child : object.Children()) Collect(*child, root, out);
}

}  // namespace

std::vector<SimButton> SimButtons(platform::Runtime& runtime) {
    std::vector<SimButton> buttons;
    const GameManager* manager = GameManager::Existing();
    if (manager && !manager->OpenPopups().empty()) {
        // The dialog is passed as its own root, otherwise Collect would skip it as a dialog and
        // find nothing.
        GameObject& top = manager->OpenPopups().back()->Object();
        Collect(top, &top, buttons);
        return buttons;
    }
    // With no root to exempt, each dialog met in the tree is skipped, including one that is still
    // there but no longer listed as open.
    for (const auto& root : runtime.CurrentScene().Roots()) Collect(*root, nullptr, buttons);
    return buttons;
}

std::vector<std::string> SimButtonNames(const std::vector<SimButton>& buttons) {
    std::vector<std::string> names;
    for (const SimButton& b : buttons) names.push_back(b.Name);
    return names;
}

std::optional<platform::Vec2> ButtonScreenPoint(const platform::Button& button) {
    const auto* rect = button.Object().GetComponent<platform::RectTransform>();
    const platform::Canvas* canvas = rect ? rect->GetCanvas() : nullptr;
    if (!canvas) return std::nullopt;
    return canvas->CanvasToScreen(rect->CanvasCentre());
}

bool TouchReaches(platform::Runtime& runtime, const platform::Button& button, platform::Vec2 point) {
    // The object hit may be a label or picture inside the button, so the walk climbs to the
    // nearest enabled Button. That one decides: a hit on a button nested in another does not count
    // for the outer one.
    for (GameObject* o = runtime.Ui().Pick(point, runtime.Scenes()); o; o = o->Parent())
        if (auto* hit = o->GetComponent<platform::Button>(); hit && hit->Enabled()) return hit == &button;
    return false;
}

std::vector<std::string> SimDialogs() {
    std::vector<std::string> paths;
    if (const GameManager* manager = GameManager::Existing())
        for (const Popup* popup : manager->OpenPopups()) paths.push_back("Popups/" + popup->Object().Name);
    return paths;
}

}  // namespace chainfall
