#pragma once

#include <any>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/runtime/scene_flow.h"
#include "platform/scene/game_event.h"
#include "platform/scene/mono_singleton.h"
#include "popups/popup.h"

namespace chainfall {

class DialogHost;

// The dialog manager: which popups are open, creating a popup from its template path and reusing
// it within the scene, and changing scene behind the loading cover. Lives in the surviving scene.
class GameManager final : public platform::MonoSingleton<GameManager> {
public:
    // Raised just before a new scene is loaded.
    platform::GameEvent OnChangingScene;

    // Shows the popup of kind T kept at `path` (made from its template the first time in a scene);
    // `callback` runs when the show animation ends. nullptr when there is no template, or the
    // template is not a T.
    template <class T>
    T* OnShowDialog(const std::string& path, std::any data = {}, std::function<void()> callback = {}) {
        auto kind = [](Popup& popup) -> Popup* { return popup.Object().GetComponent<T>(); };
        return dynamic_cast<T*>(ShowDialog(path, std::move(data), std::move(callback), kind));
    }
    void OnHideDialog(Popup& dialog);
    // Hides the first open popup of kind T without raising its OnClosing.
    template <class T>
    void CloseDialog() {
        if (T* dialog = GetDialog<T>()) OnHideDialog(*dialog);
    }
    template <class T>
    T* GetDialog() const {
        for (Popup* popup : popups)
            if (auto* t = dynamic_cast<T*>(popup)) return t;
        return nullptr;
    }
    // IsDialog<Popup>() asks whether any popup is open.
    template <class T>
    bool IsDialog() const {
        return GetDialog<T>() != nullptr;
    }
    void CloseAllDialog();
    const std::vector<Popup*>& OpenPopups() const { return popups; }

    void setBaseScene(DialogHost* screen) { scene = screen; }
    DialogHost* GetScene() const { return scene; }
    // Asks the runtime's scene flow for `sceneName`: behind the cover the old scene's popups go,
    // the scene loads and `callback` runs. `data` is carried for callers and not used.
    void OnLoadScene(const std::string& sceneName, std::any data = {}, std::function<void()> callback = {});
    std::string GetCurrentScene() const;

    // A popup or screen that goes away is dropped from the registries.
    void Forget(const Popup& popup);
    void Forget(const DialogHost& screen);

    static constexpr float SceneChangeWait = platform::SceneFlow::ChangeWait;  // after OnChangingScene

    // The back key: the topmost dialog closes through its close button; one without a close
    // button stays. True when a dialog was open (the key is then used up).
    bool OnBackKey();

protected:
    void Init() override;
    void Update(float deltaTime) override;
    void OnDestroy() override;

private:
    using KindOf = Popup* (*)(Popup&);

    Popup* ShowDialog(const std::string& path, std::any data, std::function<void()> callback, KindOf kind);
    Popup* CreateDialog(const std::string& path, KindOf kind);
    void Present(Popup& popup, std::any data, std::function<void()> callback);
    void OnCoverShown();
    void Unsubscribe();

    std::vector<Popup*> popups;
    std::map<std::string, Popup*> tempDialog;
    DialogHost* scene = nullptr;
    int coveredToken = 0;
    int changingToken = 0;
};

}  // namespace chainfall
