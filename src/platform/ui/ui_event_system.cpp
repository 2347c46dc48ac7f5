/*
 * Turns a touch into pointer events, scrolling and button clicks on the canvases of the given
 * scenes. Process() drives it: a touch going down runs Pick() and Press(), a held one feeds the
 * scroll area, and a lift picks again and runs ReleaseOver(). The pressed object, button, scroll
 * area and canvas are held as raw pointers from one call to the next, so Forget() has to hear of
 * an object before it goes away.
 */
#include "platform/ui/ui_event_system.h"

#include "platform/input/input.h"
#include "platform/runtime/guard.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"

namespace chainfall::platform {
namespace {

bool Touchable(const GameObject& o) {
    if (auto* image = o.GetComponent<Image>(); image && image->Enabled() && image->RaycastTarget) return true;
    if (auto* text = o.GetComponent<Text>(); text && text->Enabled() && text->RaycastTarget) return true;
    return false;
}

// The walk starts at the object itself, and one enabled group that does not block is enough. A
// blocking group nested deeper cannot undo it.
bool BlockedByGroup(const GameObject& o) {
    for (const GameObject* p = &o; p; p = p->Parent())
        if (auto* group = p->GetComponent<CanvasGroup>(); group && group->Enabled() && !group->BlocksRaycasts)
            return true;
    return false;
}

// Unlike BlockedByGroup(), this does not affect picking: the object still takes the touch and
// covers what lies beneath, but its button will not click.
bool GroupInteractable(const GameObject& o) {
    for (const GameObject* p = &o; p; p = p->Parent())
        if (auto* group = p->GetComponent<CanvasGroup>(); group && group->Enabled() && !group->Interactable)
            return false;
    return true;
}

// A scroll area shows its content only inside its own rect, so only there can it be touched.
bool ClipsAway(const GameObject& o, Vec2 point) {
    auto* scroll = o.GetComponent<ScrollRect>();
    auto* rect = o.GetComponent<RectTransform>();
    return scroll && scroll->Enabled() && rect && !rect->CanvasRect().Contains(point);
}

// Last drawn wins: walk children in reverse, deepest first.
GameObject* PickIn(GameObject& o, Vec2 point) {
    if (!o.ActiveSelf() || o.IsDestroyed()) return nullptr;
    // Only a scroll area cuts off its children. Under any other parent they are tried even when
    // the point is outside the parent's rect, so a child that sticks out can still be hit.
    if (!ClipsAway(o, point)) {
        const auto& children = o.Children();
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            if (GameObject* hit = PickIn(**it, point)) return hit;
    }
    if (!Touchable(o) || BlockedByGroup(o)) return nullptr;
    auto* rect = o.GetComponent<RectTransform>();
    return rect && rect->CanvasRect().Contains(point) ? &o : nullptr;
}

// The first canvas of each object: the scene lists an object's components together.
void CollectCanvases(const Scene& scene, std::vector<Canvas*>& out) {
    for (Component* listed : scene.Listed()) {
        auto* canvas = listed->As<Canvas>();
        if (canvas && (out.empty() || &out.back()->Object() != &canvas->Object())) out.push_back(canvas);
    }
}

template <class T>
T* InParents(GameObject* o) {
    for (; o; o = o->Parent())
        if (auto* t = o->GetComponent<T>(); t && t->Enabled()) return t;
    return nullptr;
}

bool HasPointerHandler(const GameObject& o) {
    for (const auto& c : o.Components())
        if (c->Enabled() && dynamic_cast<PointerHandler*>(c.get())) return true;
    return false;
}

// The nearest object with a handler gets the event, so a pressable widget inside another one
// does not make both react. A handler that throws is logged; the touch goes on.
void NotifyPointer(GameObject* o, bool down) {
    while (o && !HasPointerHandler(*o)) o = o->Parent();
    if (!o) return;
    // Index loop: a handler may add components.
    for (size_t i = 0; i < o->Components().size(); ++i) {
        Component* c = o->Components()[i].get();
        auto* handler = dynamic_cast<PointerHandler*>(c);
        if (!handler || !c->Enabled()) continue;
        Guard("pointer handler on " + o->Name,
              [handler, down] { down ? handler->OnPointerDown() : handler->OnPointerUp(); });
    }
}

bool CanClick(const Button* button) {
    return button && button->Interactable && GroupInteractable(button->Object());
}

}  // namespace

bool UiEventSystem::CanvasesCurrent(const std::vector<Scene*>& scenes) const {
    if (scenes.size() != canvasesRead.size()) return false;
    // Scenes are compared by position as well as revision, because their order decides ties
    // between canvases with equal sorting orders.
    for (size_t i = 0; i < scenes.size(); ++i)
        if (canvasesRead[i] != std::pair<const Scene*, uint64_t>{scenes[i], scenes[i]->Revision()})
            return false;
    return true;
}

GameObject* UiEventSystem::Pick(Vec2 screen, const std::vector<Scene*>& scenes) {
    if (!CanvasesCurrent(scenes)) {
        sceneCanvases.clear();
        canvasesRead.clear();
        for (Scene* scene : scenes) {
            CollectCanvases(*scene, sceneCanvases);
            canvasesRead.emplace_back(scene, scene->Revision());
        }
    }
    // Enabled state and sorting order are read on each pick, so changing them needs no new scene
    // revision.
    canvases.clear();
    for (Canvas* canvas : sceneCanvases)
        if (canvas->Enabled()) canvases.push_back(canvas);
    // Highest order first, ties in hierarchy order. An insertion sort: stable without a buffer,
    // and there are few canvases.
    for (size_t i = 1; i < canvases.size(); ++i) {
        Canvas* canvas = canvases[i];
        size_t j = i;
        // The strict comparison leaves equals in place: orders 0, 5, 5 for canvases A, B, C end as
        // B, C, A.
        for (; j > 0 && canvases[j - 1]->SortingOrder < canvas->SortingOrder; --j)
            canvases[j] = canvases[j - 1];
        canvases[j] = canvas;
    }
    for (Canvas* canvas : canvases) {
        if (GameObject* hit = PickIn(canvas->Object(), canvas->ScreenToCanvas(screen))) {
            // Set only on a hit; Process() relies on it straight after to convert the touch
            // position for Press().
            pressedCanvas = canvas;
            return hit;
        }
    }
    return nullptr;
}

void UiEventSystem::Press(GameObject& target, Vec2 canvasPoint) {
    pressedObject = &target;
    pressPoint = canvasPoint;
    dragged = false;
    auto* button = InParents<Button>(&target);
    // If the nearest enabled button cannot be clicked, the press has no button at all; the search
    // does not go on to one further out.
    pressedButton = CanClick(button) ? button : nullptr;
    scrolling = InParents<ScrollRect>(&target);
    if (scrolling) scrolling->BeginDrag(canvasPoint);
    // Runs last, when the press state is complete, so a Forget() made from inside a handler is not
    // overwritten afterwards.
    NotifyPointer(&target, true);
}

void UiEventSystem::ReleaseOver(GameObject* target) {
    if (pressedObject) NotifyPointer(pressedObject, false);
    if (scrolling) scrolling->EndDrag();
    // Read after the handlers have run, since a Forget() from one of them may have emptied it.
    Button* button = pressedButton;
    // Checked again: the button's popup may have started closing while the finger was down.
    const bool sameButton = CanClick(button) && target && InParents<Button>(target) == button && !dragged;
    // Cleared before the click, so a listener that closes the popup or starts another touch finds
    // no press in progress.
    pressedObject = nullptr;
    pressedButton = nullptr;
    scrolling = nullptr;
    if (sameButton) button->Click();
}

void UiEventSystem::Forget(const GameObject& object) {
    // One match drops the whole press, so the later lift finds no pressed object and sends neither
    // a release event nor a click.
    const bool involved = pressedObject == &object ||
                          (pressedButton && &pressedButton->Object() == &object) ||
                          (scrolling && &scrolling->Object() == &object) ||
                          (pressedCanvas && &pressedCanvas->Object() == &object);
    if (!involved) return;
    pressedObject = nullptr;
    pressedButton = nullptr;
    scrolling = nullptr;
    pressedCanvas = nullptr;
}

void UiEventSystem::Process(Input& input, const std::vector<Scene*>& scenes, float deltaTime) {
    if (input.TouchDown()) {
        if (pressedObject) ReleaseOver(nullptr);  // a press whose release never came
        if (GameObject* target = Pick(input.TouchPosition(), scenes)) {
            input.SetOverUi(true);
            Press(*target, pressedCanvas->ScreenToCanvas(input.TouchPosition()));
        }
        return;
    }
    if (!pressedObject || !pressedCanvas) return;
    if (input.TouchHeld()) {
        const Vec2 point = pressedCanvas->ScreenToCanvas(input.TouchPosition());
        // The distance is from the press point in canvas units: a move of (18, 24) is exactly 30
        // and still a tap. Once set, the flag survives the finger coming back. Without a scroll
        // area it stays false, and a long move can still end in a click.
        if ((point - pressPoint).Length() > 30) dragged = scrolling != nullptr;
        if (scrolling) scrolling->Drag(point, deltaTime);
    } else {
        // Picking again at the lift lets a finger slide between children of one button and still
        // click, while sliding off it cancels.
        ReleaseOver(Pick(input.TouchPosition(), scenes));
    }
}

}  // namespace chainfall::platform
