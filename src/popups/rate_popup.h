#pragma once

#include <any>
#include <functional>

#include "popups/popup.h"

namespace chainfall {

// Asks for a rating. Five stars send the player to the store page with coins for the trouble;
// fewer only thank them. Either way the game asks no more.
class RatePopup final : public Popup {
public:
    static constexpr const char* Path = "Popups/RatePopup";
    static constexpr int RateCoins = 100;

    // The prompt is still to be offered: the player has not been to the store page from it.
    static bool IsShowRate();
    static void OnShowRate();
    // After a win: three stars on every eleventh level (10, 21, 32, ...), while the prompt is offered.
    static bool IsDueAfterWin(int level, int stars);
    static constexpr float DelayAfterWin = 1;  // from the win popup
    // The store page opened to rate the game; the prompt is not offered again.
    static void RateInStore();

    void OnShow(std::any data, std::function<void()> callback) override;
    void OnClick4Stars();
    void OnClick5Stars();

    // The template of "Popups/RatePopup".
    static void Build(platform::GameObject& root);

private:
    bool answered = false;  // once per showing: a second tap during the hide credits nothing
};

}  // namespace chainfall
