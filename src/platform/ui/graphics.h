#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/render/color.h"
#include "platform/render/sprite.h"
#include "platform/scene/component.h"

namespace chainfall::platform {

// A picture on the canvas filling its RectTransform; FillAmount cuts it from the left.
class Image final : public Component {
public:
    const Sprite* sprite = nullptr;
    Color color = Color::White();
    float FillAmount = 1;
    bool RaycastTarget = true;
    bool PreserveAspect = false;
};

enum class TextAlignment { Left, Center, Right };

class Text final : public Component {
public:
    std::string Value;
    float FontSize = 48;  // canvas units
    Color color = Color::White();
    TextAlignment Alignment = TextAlignment::Center;
    bool Bold = true;
    bool Outline = false;
    Color OutlineColor = Color::Rgb(0x000000, 0.6f);
    bool RaycastTarget = false;
};

// Multiplies the alpha of everything below it; can stop a subtree from taking touches.
class CanvasGroup final : public Component {
public:
    float Alpha = 1;
    bool Interactable = true;
    bool BlocksRaycasts = true;
};

// Receives the press and release of a touch that went down on this element or a child.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown() {}
    virtual void OnPointerUp() {}
};

class Button final : public Component {
public:
    bool Interactable = true;
    void AddListener(std::function<void()> listener) { listeners.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners.clear(); }
    // Runs every listener; a listener that throws is logged and the others still run.
    void Click();

private:
    std::vector<std::function<void()>> listeners;
};

}  // namespace chainfall::platform
