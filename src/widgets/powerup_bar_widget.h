#pragma once

#include <array>
#include <functional>
#include <string>

#include "board/board_enums.h"
#include "platform/scene/component.h"
#include "platform/tween/tween.h"

namespace chainfall::platform {
class GameObject;
class Image;
class Text;
struct Sprite;
}  // namespace chainfall::platform

namespace chainfall {

struct LevelData;
class LevelSession;
class PowerupButton;

// The bar of the four powerup buttons under the board, and the instruction shown over the board
// while a tool is armed. Tapping a button with stock arms its tool: one unit is taken at once,
// the other buttons dim and the instruction shows. Tapping it again cancels and gives the unit
// back; tapping another switches, giving the first unit back. A button without stock opens the
// shop (OpenShop). Once the armed tool has been used the bar comes back to full brightness.
class PowerupBarWidget final : public platform::Behaviour {
public:
    static constexpr int NumButtons = 4;
    static constexpr float OverlayAlpha = 220.f / 255.f;
    static constexpr float FadeInTime = 0.4f;
    static constexpr float FadeOutTime = 0.3f;

    std::array<const platform::Sprite*, NumButtons> boosterSprites{};  // in PowerupType order
    std::array<PowerupButton*, NumButtons> buttons{};
    platform::GameObject* powerupCanvas = nullptr;  // the overlay over the board
    platform::Image* powerupImage = nullptr;        // its backdrop
    platform::Text* powerupText = nullptr;          // its instruction
    // Opens the shop for a tool without stock; set by the in-level screen.
    std::function<void(PowerupType, PowerupButton&)> OpenShop;

    // Level start: locks the tools the level does not allow and shows the stock.
    void Initialize(const LevelData& levelData);
    void LoadAmountPowerUp(PowerupType type);
    void OnHightLightPowerUp(PowerupType type);
    void OffAllHightLightPowerUp();

    void OnCrusher() { OnButtonPressed(PowerupType::Crusher); }
    void OnBomb() { OnButtonPressed(PowerupType::Bomb); }
    void OnSwap() { OnButtonPressed(PowerupType::Swap); }
    void OnColorbomb() { OnButtonPressed(PowerupType::ColorBomb); }
    void OnButtonPressed(PowerupType type);

    // Gives the armed tool's unit back and puts the tool away: for the end of the level, the
    // pause and the screen going away. A tool whose touch was already taken is not given back.
    void ReturnArmed();

    PowerupType GetPowerUpSelected() const { return shownArmed; }
    PowerupButton& Button(PowerupType type) { return *buttons[size_t(type)]; }
    static std::string Instruction(PowerupType type);

    // The bar, bottom-centred in `parent`, and its instruction over the board in `overlayParent`.
    static PowerupBarWidget& Build(platform::GameObject& parent, platform::GameObject& overlayParent);

protected:
    // Notices that the armed tool has been used.
    void Update(float deltaTime) override;
    void OnDestroy() override;

private:
    void RemovePowerUpSelected(LevelSession& session);
    void EnablePowerupOverlay(PowerupType type);
    void DisablePowerupOverlay();
    void SetPowerupText(const std::string& text);
    void Arm(PowerupType type);

    PowerupType shownArmed = PowerupType::NONE;
    platform::Tween imageFade, textFade;
};

}  // namespace chainfall
