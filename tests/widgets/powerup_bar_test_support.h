/*
 * Puts a powerup bar on a canvas over the board of PowerupScene, so that tests can tap tools and
 * compare the stored stock, the buttons and the overlay. The constructor stores the stock before
 * it builds the bar and then allows all four tools; a test that needs a locked one calls
 * Initialize again. Requests for the shop are noted in shopsOpened instead of opening a screen.
 */
#pragma once

// The powerup bar over a real board (see systems/powerup_scene.h), with a stock of each tool.

#include <string>
#include <vector>

#include "board/level_data.h"
#include "platform/scene/game_object.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"
#include "progress/join_game_helper.h"
#include "systems/powerup_scene.h"
#include "widgets/powerup_bar_widget.h"
#include "widgets/powerup_button.h"
#include "widgets/powerup_stock.h"
#include "widgets/ui_builder.h"

namespace chainfall::testing {

class PowerupBarScene : public PowerupScene {
public:
    explicit PowerupBarScene(std::vector<int> stock = {2, 2, 2, 2},
                             const std::vector<std::string>& rows = {"12345", "23451", "34512", "45123"},
                             float artDensity = 0)
        : PowerupScene(rows, artDensity) {
        // A position in the list is the value of the PowerupType, so the order matters; a shorter
        // list leaves the remaining tools unset.
        for (size_t i = 0; i < stock.size(); ++i) SetStock(PowerupType(i), stock[i]);
        platform::RectTransform& canvas = UiBuilder::MakeCanvas(rt.CurrentScene().CreateObject("Canvas"), 0);
        canvasRoot = &canvas.Object();
        bar = &PowerupBarWidget::Build(canvas.Object(), canvas.Object());
        bar->OpenShop = [this](PowerupType type, PowerupButton&) { shopsOpened.push_back(type); };
        LevelData allowed;
        allowed.IsCrusherAvailable = allowed.IsBombAvailable = allowed.IsSwapAvailable =
            allowed.IsColorBombAvailable = true;
        bar->Initialize(allowed);
    }

    platform::Preferences& Prefs() { return rt.Prefs(); }
    void SetStock(PowerupType type, int stock) { Prefs().SetInt(PrefKeys::NumBoosters(int(type)), stock); }
    int Stock(PowerupType type) { return Prefs().GetInt(PrefKeys::NumBoosters(int(type))); }
    PowerupButton& Button(PowerupType type) { return bar->Button(type); }
    // Taps the bar button by its object's name, as the sim does, then runs a frame.
    void TapBar(const std::string& handler) {
        // "OnCrusher" becomes the path "Crusher/OnCrusher". The colour bomb is spelled with a
        // small b in its handler but a capital in its parent, so cutting off "On" would not find
        // it.
        const std::string type = handler == "OnColorbomb" ? "ColorBomb" : handler.substr(2);
        platform::GameObject* object = bar->Object().FindChild(type + "/" + handler);
        // A failed ASSERT leaves just this helper, and the calling test runs on.
        ASSERT_NE(object, nullptr) << handler;
        ASSERT_TRUE(object->ActiveInHierarchy()) << handler << " is hidden";
        object->GetComponent<platform::Button>()->Click();
        rt.Step();
    }
    // A dimmed button has a darker background tint; comparing the red channel with exactly 1 is
    // enough to tell.
    bool Bright(PowerupType type) { return Button(type).bgImage->color.r == 1; }
    bool OverlayShown() { return bar->powerupCanvas->ActiveSelf(); }

    platform::GameObject* canvasRoot = nullptr;
    PowerupBarWidget* bar = nullptr;
    std::vector<PowerupType> shopsOpened;
};

}  // namespace chainfall::testing
