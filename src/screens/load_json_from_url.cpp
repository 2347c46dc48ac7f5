/*
 * Downloads a promotion document when the component starts and turns its items into cards shown a
 * page at a time. Start settles the address, Fetch sends the request, and a usable answer goes to
 * Processjson, which replaces the cards and opens page 0. ShowPage alone decides which cards are
 * active and where they stand, working from `items` and `page`. Update then decodes arrived
 * pictures over the following frames.
 */
#include "screens/load_json_from_url.h"

#include <algorithm>
#include <chrono>

#include "platform/runtime/engine.h"
#include "platform/scene/game_object.h"
#include "platform/services/http_client.h"
#include "platform/services/log.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"
#include "screens/data_object.h"
#include "screens/promo_document.h"
#include "screens/promo_settings.h"

namespace chainfall {
namespace {

constexpr std::chrono::seconds DocumentTimeout{10};

// A captive portal's or a server's error page also comes with status 200: only a body that
// says it is JSON (or says nothing, or is plain text) is read.
bool IsJsonType(const std::string& type) {
    // The "+json" suffix admits types such as "application/ld+json", while "text/html", the usual
    // type of an error page, is turned away.
    return type.empty() || type == "application/json" || type == "text/json" || type == "text/plain" ||
           type.ends_with("+json");
}

}  // namespace

void LoadJsonFromUrl::Start() {
    // Hiding comes first because Fetch may return without sending anything, and nothing later
    // would hide the panel in that case.
    SetShown(false);
    // An address set on the component before it starts wins over the settings.
    if (url.empty()) url = PromoSettings::CurrentUrl();
    Fetch();
}

void LoadJsonFromUrl::Fetch() {
    platform::HttpClient* http = platform::Engine::Current().http;
    if (url.empty() || !http) return;
    platform::HttpRequest request{url};
    request.MaxBytes = MaxDocumentBytes;
    request.Timeout = DocumentTimeout;
    // The answer can come after this component is gone, and the lambda uses `this`, so it is
    // passed through the alive token's guard.
    http->Get(request, alive.Guard([this](const platform::HttpResponse& answer) {
        if (answer.Ok && IsJsonType(answer.ContentType)) return Processjson(answer.Body);
        SetShown(false);
        platform::Log::Warning("ERROR: promotion document " + url + ": " +
                               (answer.Ok ? "not JSON (" + answer.ContentType + ")" : answer.Error));
    }));
}

void LoadJsonFromUrl::Processjson(const std::string& text) {
    platform::Log::Info("promotion document: " + std::to_string(text.size()) + " bytes from " + url);
    std::string error;
    std::vector<std::string> skipped;
    const std::optional<DataJson> document = DataJson::Read(text, error, &skipped);
    for (const std::string& why : skipped) platform::Log::Warning("promotion document: left out " + why);
    if (!document) {
        platform::Log::Error("DATA IS NULL: " + error);
        return SetShown(false);
    }
    // Old cards go only once the new text has been read. A document that fails hides the panel but
    // leaves `items` as it was.
    for (DataObject* item : items) platform::GameObject::Destroy(item->Object());
    items.clear();
    for (const Model& model : document->datas) {
        if (!dataTemplate || !parentTran) break;
        // Numbers follow the cards already made, so the first is 1 and they run on across pages.
        DataObject& item = dataTemplate(*parentTran, int(items.size()) + 1);
        item.Init(model);
        items.push_back(&item);
    }
    SetShown(!items.empty());
    ShowPage(0);
}

void LoadJsonFromUrl::Update(float) {
    // One picture decoded a frame.
    for (DataObject* item : items)
        if (item->DecodeArrived()) return;
}

// Rounds up: 4 items give 1 page and 5 give (5 + 3) / 4 = 2. No items still count as 1 page, which
// keeps the upper bound of the clamp in ShowPage from dropping below 0.
int LoadJsonFromUrl::PageCount() const {
    return std::max<int>(1, (int(items.size()) + PageSize - 1) / PageSize);
}

bool LoadJsonFromUrl::Shown() const {
    return panel && panel->ActiveSelf();
}

// The cards of a page stand centred on the plate, also on a last page that is not full.
void LoadJsonFromUrl::ShowPage(int shown) {
    // Clamping here lets the arrow handlers pass page - 1 or page + 1 without checking the ends.
    page = std::clamp(shown, 0, PageCount() - 1);
    // With 6 items, page 1 has first = 4 and count = 2, so its cards stand at -111 and 111. A full
    // page stands at -333, -111, 111 and 333.
    const int first = page * PageSize, count = std::min<int>(PageSize, int(items.size()) - first);
    for (int i = 0; i < int(items.size()); ++i) {
        platform::GameObject& card = items[size_t(i)]->Object();
        card.SetActive(i >= first && i < first + count);
        // SetActive has to run before this test, since only the cards of the current page are
        // placed.
        if (auto* rect = card.GetComponent<platform::RectTransform>(); rect && card.ActiveSelf())
            rect->SetAnchoredPosition({(float(i - first) - float(count - 1) / 2) * CardSpacing, 0});
    }
    if (previousPage) previousPage->Object().SetActive(page > 0);
    if (nextPage) nextPage->Object().SetActive(page + 1 < PageCount());
}

void LoadJsonFromUrl::OnPreviousPromoPage() {
    PopupServices::PlayButtonClick();
    ShowPage(page - 1);
}

void LoadJsonFromUrl::OnNextPromoPage() {
    PopupServices::PlayButtonClick();
    ShowPage(page + 1);
}

void LoadJsonFromUrl::SetShown(bool shown) {
    if (panel) panel->SetActive(shown);
}

}  // namespace chainfall
