#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "popups/popup_services.h"

namespace chainfall::platform {
class Button;
class GameObject;
}  // namespace chainfall::platform

namespace chainfall {

class DataObject;

// The promotion panel of Home: fetches the document at `url` when Home opens and shows its items
// as cards, PageSize at a time with arrows between pages. The panel stays hidden while the
// document loads, when there is no address, and when the document fails or has no item to show.
class LoadJsonFromUrl final : public platform::Component {
public:
    static constexpr int PageSize = 4;
    static constexpr float CardSpacing = 222;  // between the centres of neighbouring cards
    static constexpr std::size_t MaxDocumentBytes = 256 * 1024;

    std::string url;
    // Makes one card inside the container; its object is named "OnPromo{n}" (n from 1).
    std::function<DataObject&(platform::GameObject& parent, int n)> dataTemplate;
    platform::GameObject* parentTran = nullptr;
    platform::GameObject* panel = nullptr;
    platform::Button* previousPage = nullptr;
    platform::Button* nextPage = nullptr;

    // The panel, its card template and its arrows on Home's root, above the play button.
    static LoadJsonFromUrl& Build(platform::GameObject& screen);

    // Fills the panel from a document's text.
    void Processjson(const std::string& text);
    void OnPreviousPromoPage();
    void OnNextPromoPage();

    // What the panel holds, in document order.
    const std::vector<DataObject*>& Items() const { return items; }
    bool Shown() const;
    int Page() const { return page; }
    int PageCount() const;

protected:
    void Start() override;
    void Update(float deltaTime) override;

private:
    void Fetch();
    void ShowPage(int shown);
    void SetShown(bool shown);

    std::vector<DataObject*> items;
    int page = 0;
    AliveToken alive;
};

}  // namespace chainfall
