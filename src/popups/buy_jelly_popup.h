#pragma once

#include <any>
#include <functional>

#include "popups/popup.h"
#include "popups/popup_services.h"

namespace chainfall::platform {
class Button;
class GameObject;
class Text;
}  // namespace chainfall::platform

namespace chainfall {

class CoinsSystem;
struct GameConfiguration;

// The jelly goal can no longer be met: a new jelly for BuyJellyPrice coins, free for a rewarded
// video during the first seconds, or give up (the retry action). One answer per showing.
class BuyJellyPopup final : public Popup {
public:
    static constexpr const char* Path = "Popups/BuyJellyPopup";
    static constexpr float FreeOfferSeconds = 5.0f;

    const GameConfiguration* gameConfig = nullptr;  // none: the authored configuration
    CoinsSystem* coinsSystem = nullptr;             // none: the shared one
    platform::Button* btWatch = nullptr;
    platform::Text* txtTimeFree = nullptr;
    platform::Text* txtPrize = nullptr;
    float timeWait = 0;
    bool onWait = false;
    std::function<void()> callbackJelly;
    std::function<void()> callbackRetry;

    void OnShow(std::any data, std::function<void()> callback) override;
    void OnHide() override;
    void SetCallbackJelly(std::function<void()> jelly, std::function<void()> retry);
    void OnClickRetry();
    void OnClickWatch();
    void DoneWatch(bool done);
    // Too few coins open the coin shop and spend nothing.
    void OnClickBuy();

    // The template of "Popups/BuyJellyPopup".
    static void Build(platform::GameObject& root);

protected:
    void Update(float deltaTime) override;

private:
    const GameConfiguration& Config() const;
    CoinsSystem& Coins() const;
    bool Busy() const { return answered || adShowing; }
    void GiveJelly();

    bool answered = false;
    bool adShowing = false;
    AliveToken alive;
};

}  // namespace chainfall
