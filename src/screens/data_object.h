#pragma once

#include <optional>
#include <string>

#include "platform/scene/component.h"
#include "popups/popup_services.h"
#include "screens/promo_document.h"

namespace chainfall::platform {
class Image;
class Text;
struct Sprite;
}  // namespace chainfall::platform

namespace chainfall {

// One card of the promotion panel: its picture, its title and the link a tap opens.
class DataObject final : public platform::Component {
public:
    enum class IconState { Loading, Ok, Placeholder };

    // Pictures larger than this are refused before they are decoded; the rest are shown at
    // most IconPixels on a side.
    static constexpr std::size_t MaxIconBytes = 1024 * 1024;
    static constexpr int IconPixels = 160;

    platform::Image* icon = nullptr;
    platform::Text* title = nullptr;
    std::string url;

    // Shows the title, remembers the link and fetches the picture.
    void Init(const Model& item);
    // Opens the link in the player's browser.
    void OnClick();

    // Decodes a picture that has arrived; false when none was waiting. The panel calls it for
    // one card a frame, so a page of pictures does not land in a single long frame.
    bool DecodeArrived();

    IconState State() const { return state; }
    const std::string& IconUrl() const { return iconUrl; }
    const std::string& TitleText() const { return titleText; }

private:
    void FetchIcon();
    void Show(IconState shown, const platform::Sprite* picture = nullptr);

    IconState state = IconState::Loading;
    std::string iconUrl;
    std::string titleText;
    std::optional<std::string> arrived;  // the picture's bytes, not decoded yet
    AliveToken alive;                    // an answer after the card has gone does nothing
};

}  // namespace chainfall
