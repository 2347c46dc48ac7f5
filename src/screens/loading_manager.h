#pragma once

#include <functional>

#include "platform/runtime/scene_flow.h"
#include "platform/scene/mono_singleton.h"
#include "platform/tween/tween.h"

namespace chainfall::platform {
class GameObject;
class Image;
}  // namespace chainfall::platform

namespace chainfall {

// The cover that hides a scene change, and a loading panel. Lives in the surviving scene; when
// no layout was given it builds its own on a top-most canvas.
class LoadingManager final : public platform::MonoSingleton<LoadingManager>, public platform::SceneCover {
public:
    platform::Image* imgLoadingScene = nullptr;  // full-screen cover
    platform::GameObject* panelLoading = nullptr;

    static constexpr float FadeTime = 0.5f;
    static constexpr int SortingOrder = 1000;  // above every screen and popup

    // Shows the cover and fades it in (true) or out (false); then runs `callback` and, after a
    // fade out, hides the cover.
    void LoadScene(bool isShow, std::function<void()> callback = {});
    // Shows or hides the loading panel at once; `callback` is not used.
    void ShowLoading(bool isShow, std::function<void()> callback = {});
    bool IsCovering() const;
    // The scene flow's cover: in, or out with the loading panel hidden.
    void FadeCover(bool covering, std::function<void()> done) override;

protected:
    void Init() override;
    void OnDestroy() override;

private:
    void BuildLayout();

    platform::Tween fade;
};

}  // namespace chainfall
