/*
 * Fades a full-screen cover in and out around scene changes and switches a loading panel on and
 * off. Init makes sure there is a layout and registers this object as the scene flow's cover;
 * OnDestroy takes the registration back. FadeCover hands the work to LoadScene, whose tween
 * reports completion through the callback.
 */
#include "screens/loading_manager.h"

#include <utility>

#include "platform/runtime/engine.h"
#include "platform/runtime/guard.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/game_event.h"
#include "platform/scene/game_object.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"
#include "widgets/ui_builder.h"

namespace chainfall {

void LoadingManager::Init() {
    if (!imgLoadingScene) BuildLayout();
    if (platform::Runtime* runtime = platform::Engine::Current().runtime) runtime->Flow().SetCover(this);
}

void LoadingManager::OnDestroy() {
    platform::Runtime* runtime = platform::Engine::Current().runtime;
    // Another cover may have been registered since Init, and clearing without this check would
    // remove that one.
    if (runtime && runtime->Flow().Cover() == this) runtime->Flow().SetCover(nullptr);
    MonoSingleton::OnDestroy();
}

void LoadingManager::FadeCover(bool covering, std::function<void()> done) {
    LoadScene(covering, std::move(done));
    // The panel disappears as the fade out begins, not when it ends.
    if (!covering) ShowLoading(false);
}

void LoadingManager::BuildLayout() {
    platform::RectTransform& root = UiBuilder::MakeCanvas(Object(), SortingOrder);
    imgLoadingScene = &UiBuilder::AddFullScreenImage(root.Object(), "imgLoadingScene", UiColors::Cover());
    imgLoadingScene->Object().SetActive(false);
    platform::Image& panel =
        UiBuilder::AddImage(root.Object(), "panelLoading", {600, 200}, {}, UiColors::Panel());
    UiBuilder::AddText(panel.Object(), "Text", "Loading...", 64, {600, 200}, {});
    panelLoading = &panel.Object();
    panelLoading->SetActive(false);
}

void LoadingManager::LoadScene(bool isShow, std::function<void()> callback) {
    // Without a cover there is nothing to fade, but the callback still runs, at once, so a caller
    // waiting for it can go on.
    if (!imgLoadingScene) {
        platform::Guard("loading cover", [&] {
            if (callback) callback();
        });
        return;
    }
    // A new fade can begin while the last is running; stopping the old one leaves a single tween
    // driving the cover.
    fade.Kill();
    platform::GameObject& cover = imgLoadingScene->Object();
    cover.SetActive(true);
    fade = platform::Engine::Current()
               .tweens->Fade(*imgLoadingScene, isShow ? 1.f : 0.f, FadeTime)
               .SetEase(platform::Ease::Linear)
               .OnComplete([this, isShow, callback = std::move(callback)] {
                   // The callback runs before the cover is hidden, so IsCovering() is still true
                   // inside it, even after a fade out.
                   platform::Guard("loading cover", [&] {
                       if (callback) callback();
                   });
                   if (!isShow) imgLoadingScene->Object().SetActive(false);
               });
}

void LoadingManager::ShowLoading(bool isShow, std::function<void()>) {
    if (panelLoading) panelLoading->SetActive(isShow);
}

// True during either fade as well as at full cover, because the object is active from the start of
// a fade in to the end of a fade out.
bool LoadingManager::IsCovering() const {
    return imgLoadingScene && imgLoadingScene->Object().ActiveSelf();
}

}  // namespace chainfall
