#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/scene/math.h"

namespace chainfall::platform {

class Button;
class Canvas;
class GameObject;
class Input;
class ScrollRect;
class Scene;

// Routes the primary touch to UI before the board sees it: the topmost touchable element under a
// press takes the touch (Input::OverUi), its button clicks on release over it, a scroll area drags.
class UiEventSystem {
public:
    void Process(Input& input, const std::vector<Scene*>& scenes, float deltaTime);
    // The topmost touchable element at a screen point, or nullptr.
    GameObject* Pick(Vec2 screen, const std::vector<Scene*>& scenes);
    // Drops every reference to an object that is being freed.
    void Forget(const GameObject& object);

private:
    void Press(GameObject& target, Vec2 canvasPoint);
    void ReleaseOver(GameObject* target);

    GameObject* pressedObject = nullptr;
    Button* pressedButton = nullptr;
    ScrollRect* scrolling = nullptr;
    Canvas* pressedCanvas = nullptr;
    Vec2 pressPoint;
    bool dragged = false;
    bool CanvasesCurrent(const std::vector<Scene*>& scenes) const;

    std::vector<Canvas*> canvases;
    // The first Canvas of every active object, enabled or not, kept while the scenes are unchanged.
    std::vector<Canvas*> sceneCanvases;
    std::vector<std::pair<const Scene*, uint64_t>> canvasesRead;  // scene, revision
};

}  // namespace chainfall::platform
