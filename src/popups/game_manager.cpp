/*
 * Opens, reuses and closes popups, and passes scene changes on to the runtime. The popups list
 * holds what is open in the order shown, the last on top; tempDialog keeps one popup per path for
 * reuse. ShowDialog finds or creates a popup, Present brings it to the front and lists it, and
 * OnHideDialog takes it off again. Both registries hold plain pointers, so a popup that goes away
 * must be passed to Forget. A screen has to be set with setBaseScene before a dialog can show.
 */
#include "popups/game_manager.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "board/game_trace.h"
#include "platform/input/input.h"
#include "platform/runtime/engine.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/prefab.h"
#include "platform/services/log.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"
#include "popups/dialog_host.h"

namespace chainfall {

using platform::Engine;
using platform::GameObject;
using platform::Log;

namespace {

// The handlers the popups' close buttons are named after.
bool IsCloseButton(const GameObject& object) {
    // The whole name must match. A close button with a name not listed here is not found by the
    // back key.
    static constexpr std::string_view Names[] = {"ClickCloseDialog", "OnCloseButtonPressed", "OnCloseDialog",
                                                 "CloseButton", "DeclineButton"};
    return std::find(std::begin(Names), std::end(Names), object.Name) != std::end(Names);
}

platform::Button* FindCloseButton(GameObject& object) {
    // An inactive object is skipped with everything below it, so a hidden close button is never
    // pressed. The search goes depth first and takes the first match.
    if (!object.ActiveSelf()) return nullptr;
    if (auto* button = object.GetComponent<platform::Button>(); button && IsCloseButton(object))
        return button;
    for (const auto& child : object.Children())
        if (platform::Button* found = FindCloseButton(*child)) return found;
    return nullptr;
}

}  // namespace

void GameManager::Init() {
    popups.clear();
    tempDialog.clear();
    // The desktop loop never pauses in the background, so only sleep and frame rate are set.
    Engine::Current().keepScreenAwake = true;
    Engine::Current().targetFrameRate = 60;
    // Old subscriptions are dropped first, so running Init again does not make the handlers run
    // twice.
    Unsubscribe();
    if (platform::Runtime* runtime = Engine::Current().runtime) {
        platform::SceneFlow& flow = runtime->Flow();
        coveredToken = flow.OnCovered.Subscribe([this] { OnCoverShown(); });
        changingToken = flow.OnChanging.Subscribe([this] { OnChangingScene.Raise("OnChangingScene"); });
    }
}

// The manager runs before the screens in a frame: a back key that closed a dialog is used up
// before a screen could also act on it.
void GameManager::Update(float) {
    platform::Input* input = Engine::Current().input;
    // OnBackKey acts as well as answers, so it stands last and runs only when back was really
    // pressed.
    if (input && input->BackPressed() && OnBackKey()) input->ConsumeBack();
}

bool GameManager::OnBackKey() {
    if (popups.empty()) return false;
    // Click goes through the button's own handler, so the popup's checks apply as for a tap, such
    // as CanLeave in EndGamePopup.
    if (platform::Button* close = FindCloseButton(popups.back()->Object())) close->Click();
    return true;
}

void GameManager::OnDestroy() {
    Unsubscribe();
    MonoSingleton::OnDestroy();
}

void GameManager::Unsubscribe() {
    platform::Runtime* runtime = Engine::Current().runtime;
    // A token of 0 means not subscribed.
    if (runtime && coveredToken) runtime->Flow().OnCovered.Unsubscribe(coveredToken);
    if (runtime && changingToken) runtime->Flow().OnChanging.Unsubscribe(changingToken);
    coveredToken = changingToken = 0;
}

Popup* GameManager::ShowDialog(const std::string& path, std::any data, std::function<void()> callback,
                               KindOf kind) {
    if (!scene || !scene->rectCanvas) {
        Log::Error("no screen to show " + path + " on");
        return nullptr;
    }
    Popup* popup = nullptr;
    if (auto it = tempDialog.find(path); it != tempDialog.end()) {
        // A kept popup that is not of the asked kind gives null, and no second one is made for
        // that path.
        popup = kind(*it->second);
    } else if ((popup = CreateDialog(path, kind))) {
        tempDialog[path] = popup;
    }
    if (!popup) return nullptr;
    Present(*popup, std::move(data), std::move(callback));
    GameTrace::Popup(path);
    return popup;
}

Popup* GameManager::CreateDialog(const std::string& path, KindOf kind) {
    const platform::PrefabRegistry* prefabs = Engine::Current().prefabs;
    if (!prefabs || !prefabs->Has(path)) {
        Log::Error("CAN NOT LOAD DATA BY PATH: " + path);
        return nullptr;
    }
    GameObject& parent = scene->rectCanvas->Object();
    GameObject* object = prefabs->Instantiate(path, parent.GetScene(), &parent, false);
    Popup* root = object ? object->GetComponent<Popup>() : nullptr;
    Popup* popup = root ? kind(*root) : nullptr;
    // Reached with no Popup on the template's root or one of another kind; the new object is
    // destroyed so that a failed call leaves nothing in the scene.
    if (!popup && object) GameObject::Destroy(*object);
    return popup;
}

void GameManager::Present(Popup& popup, std::any data, std::function<void()> callback) {
    GameObject& object = popup.Object();
    // A reused popup may still have the scale and place of its last showing, so both are reset,
    // and it becomes the last sibling to lie on top.
    object.SetParent(&scene->rectCanvas->Object(), false);
    object.GetTransform().LocalScale = {1, 1, 1};
    object.GetTransform().LocalPosition = {0, 0, 0};
    object.SetAsLastSibling();
    // OnShow runs before the popup is listed, so a popup shown for the first time is not yet found
    // by GetDialog during its own OnShow.
    popup.OnShow(std::move(data), std::move(callback));
    popups.push_back(&popup);
}

void GameManager::OnHideDialog(Popup& dialog) {
    dialog.OnHide();
    // A popup shown twice is listed twice; once hidden it is open nowhere.
    std::erase(popups, &dialog);
}

void GameManager::CloseAllDialog() {
    const std::vector<Popup*> open = popups;  // closing removes from the list
    for (Popup* popup : open) popup->OnCloseDialog();
}

void GameManager::Forget(const Popup& popup) {
    // Only addresses are compared and the popup itself is not used, so this may be called while it
    // is being destroyed.
    std::erase(popups, &popup);
    std::erase_if(tempDialog, [&popup](const auto& entry) { return entry.second == &popup; });
}

void GameManager::Forget(const DialogHost& screen) {
    // Only the current screen is cleared: when a new screen has registered before the old one
    // goes, the new one stays.
    if (scene == &screen) scene = nullptr;
}

std::string GameManager::GetCurrentScene() const {
    platform::Runtime* runtime = Engine::Current().runtime;
    return runtime ? runtime->CurrentScene().Name() : std::string();
}

void GameManager::OnLoadScene(const std::string& sceneName, std::any, std::function<void()> callback) {
    // Without a runtime nothing is requested and the callback does not run.
    if (platform::Runtime* runtime = Engine::Current().runtime)
        runtime->Flow().Request(sceneName, std::move(callback));
}

void GameManager::OnCoverShown() {
    // The popups go with the old scene, so they are dropped from the registries without being
    // closed one by one. This comes before OnClear, so the screen finds no dialog open.
    popups.clear();
    tempDialog.clear();
    if (scene) scene->OnClear();
}

}  // namespace chainfall
