/*
 * Fills a promotion card and brings in its picture in stages. Init sets the texts and starts
 * FetchIcon, which uses a picture the art already holds or requests it over HTTP. The answer only
 * stores the bytes; a later DecodeArrived call decodes, shrinks and registers them. Results reach
 * the screen through Show, and a failed download or decoding ends in the placeholder.
 */
#include "screens/data_object.h"

#include <chrono>

#include "art/game_graphics.h"
#include "art/sprite_names.h"
#include "platform/net/picture_decoder.h"
#include "platform/runtime/engine.h"
#include "platform/services/http_client.h"
#include "platform/services/log.h"
#include "platform/services/url_opener.h"
#include "platform/ui/graphics.h"
#include "widgets/ui_builder.h"

namespace chainfall {
namespace {

constexpr std::chrono::seconds IconTimeout{15};

// Null when there is no runtime or it has no graphics, so callers must check.
GameArt* Art() {
    platform::Runtime* runtime = platform::Engine::Current().runtime;
    GameGraphics* graphics = runtime ? GameGraphics::Of(*runtime) : nullptr;
    return graphics ? &graphics->Art() : nullptr;
}

bool IsPictureType(const std::string& type) {
    // An answer that names no type passes, because the decoder still has to accept the bytes.
    return type.empty() || type == "image/png" || type == "image/jpeg" || type == "image/jpg";
}

// Two lines when a long title has a space to break at near its middle.
std::string TwoLines(const std::string& text) {
    constexpr std::size_t OneLine = 12;
    if (text.size() <= OneLine) return text;
    std::size_t best = std::string::npos;
    // Keeps the space nearest the middle, and the earlier one on a tie. "Super Bubble Game" has 17
    // characters and its middle at 8; the spaces at 5 and 12 are 3 and 4 away, so the break falls
    // after "Super".
    for (std::size_t i = text.find(' '); i != std::string::npos; i = text.find(' ', i + 1))
        if (best == std::string::npos ||
            std::abs(long(i) - long(text.size() / 2)) < std::abs(long(best) - long(text.size() / 2)))
            best = i;
    if (best == std::string::npos) return text;
    std::string lines = text;
    lines[best] = '\n';
    return lines;
}

}  // namespace

void DataObject::Init(const Model& item) {
    // The title is kept unbroken for TitleText; only the label gets the line break.
    titleText = item.title;
    if (title) title->Value = TwoLines(item.title);
    url = item.url;
    iconUrl = item.icon;
    FetchIcon();
}

void DataObject::FetchIcon() {
    platform::HttpClient* http = platform::Engine::Current().http;
    if (iconUrl.empty() || !http) return Show(IconState::Placeholder);
    if (GameArt* art = Art())
        if (const platform::Sprite* known = art->FindRemotePicture(iconUrl))
            return Show(IconState::Ok, known);
    // Shown before the request goes out, so an answer that arrives during the Get call is not
    // overwritten by the loading picture.
    Show(IconState::Loading);
    platform::HttpRequest request{iconUrl};
    request.MaxBytes = MaxIconBytes;
    request.Timeout = IconTimeout;
    http->Get(request, alive.Guard([this](const platform::HttpResponse& answer) {
        if (!answer.Ok || !IsPictureType(answer.ContentType)) {
            platform::Log::Warning("promotion picture " + iconUrl + ": " +
                                   (answer.Ok ? "not a picture (" + answer.ContentType + ")" : answer.Error));
            return Show(IconState::Placeholder);
        }
        // The state stays Loading until DecodeArrived takes these bytes.
        arrived = answer.Body;
    }));
}

bool DataObject::DecodeArrived() {
    if (!arrived) return false;
    const std::string bytes = std::move(*arrived);
    // A moved-from optional still holds a value; without the reset the next call would find a
    // picture waiting again.
    arrived.reset();
    platform::Bitmap picture;
    std::string error;
    if (!platform::PictureDecoder::Decode(bytes, picture, error)) {
        platform::Log::Warning("promotion picture " + iconUrl + ": " + error);
        Show(IconState::Placeholder);
        // Bytes that fail to decode have still been taken, so this counts as a picture handled.
        return true;
    }
    GameArt* art = Art();
    const platform::Sprite* sprite =
        art ? art->AddRemotePicture(iconUrl, platform::PictureDecoder::ShrinkToFit(picture, IconPixels))
            : nullptr;
    // Without art (nothing is drawn) the picture still counts as shown; with art, one that finds
    // no room shows the placeholder.
    Show(art && !sprite ? IconState::Placeholder : IconState::Ok, sprite);
    return true;
}

void DataObject::Show(IconState shown, const platform::Sprite* picture) {
    // Recorded before the check, so State() is also right for a card without an image.
    state = shown;
    if (!icon) return;
    switch (shown) {
        case IconState::Loading:
            icon->sprite = UiBuilder::FindSprite(sprite_names::PromoLoading);
            break;
        case IconState::Placeholder:
            icon->sprite = UiBuilder::FindSprite(sprite_names::PromoPlaceholder);
            break;
        case IconState::Ok:
            icon->sprite = picture;
            break;
    }
}

void DataObject::OnClick() {
    PopupServices::PlayButtonClick();
    platform::UrlOpener* opener = platform::Engine::Current().urls;
    // The click sound plays in either case, but only an address that IsLink accepts goes to the
    // opener.
    if (opener && DataJson::IsLink(url)) opener->Open(url);
}

}  // namespace chainfall
