#pragma once

#include <memory>

#include "platform/scene/component.h"

namespace chainfall::platform {
class GameObject;
class LocalAdsService;
class LocalPurchaseService;
class Text;
}  // namespace chainfall::platform

namespace chainfall {

// What the local ads and the sandbox store show, over everything, while they are busy: a
// "sponsor" card with the seconds left of a rewarded video, or the test store's card while a
// purchase goes through. It also moves both services along by the frame time. One lives in the
// surviving scene of a run that uses the local services.
class LocalServicesCard final : public platform::Behaviour {
public:
    static constexpr int SortingOrder = 1100;  // above the loading cover

    static LocalServicesCard& Install(platform::GameObject& object, platform::LocalAdsService* ads,
                                      platform::LocalPurchaseService* store);
    // For a run whose services live as long as its surviving scene: the card keeps them and
    // hands them to the engine, and takes them back from it when it goes.
    static LocalServicesCard& InstallOwning(platform::GameObject& object,
                                            std::unique_ptr<platform::LocalAdsService> ads,
                                            std::unique_ptr<platform::LocalPurchaseService> store);
    ~LocalServicesCard() override;

    bool IsShown() const;

protected:
    void Update(float deltaTime) override;
    void OnDestroy() override;

private:
    void Build();
    void Show();

    std::unique_ptr<platform::LocalAdsService> ownedAds;
    std::unique_ptr<platform::LocalPurchaseService> ownedStore;
    platform::LocalAdsService* ads = nullptr;
    platform::LocalPurchaseService* store = nullptr;
    platform::GameObject* card = nullptr;
    platform::Text* title = nullptr;
    platform::Text* body = nullptr;
};

}  // namespace chainfall
