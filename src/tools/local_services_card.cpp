/*
 * Drives the local ad and purchase services each frame and shows a card while either is busy.
 * Install attaches the component, stores the service pointers and builds the hidden card;
 * InstallOwning does the same, then takes ownership and publishes the services on the engine. From
 * then on Update advances the services and Show copies their state to the card, and OnDestroy
 * withdraws what was published. Either service may be null.
 */
#include "tools/local_services_card.h"

#include <cmath>
#include <string>

#include "platform/runtime/engine.h"
#include "platform/scene/game_object.h"
#include "platform/services/local_ads_service.h"
#include "platform/services/local_purchase_service.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"
#include "widgets/ui_builder.h"

namespace chainfall {

LocalServicesCard& LocalServicesCard::Install(platform::GameObject& object, platform::LocalAdsService* ads,
                                              platform::LocalPurchaseService* store) {
    auto& card = object.AddComponent<LocalServicesCard>();
    card.ads = ads;
    card.store = store;
    card.Build();
    return card;
}

LocalServicesCard& LocalServicesCard::InstallOwning(platform::GameObject& object,
                                                    std::unique_ptr<platform::LocalAdsService> ads,
                                                    std::unique_ptr<platform::LocalPurchaseService> store) {
    // The raw pointers are read before the moves below empty the parameters; moving a unique_ptr
    // leaves the service at the same address.
    LocalServicesCard& card = Install(object, ads.get(), store.get());
    card.ownedAds = std::move(ads);
    card.ownedStore = std::move(store);
    platform::Engine& engine = platform::Engine::Current();
    engine.ads = card.ads;
    engine.purchases = card.store;
    return card;
}

// Defined here because destroying the unique_ptr members needs the full service types, which the
// header only forward-declares.
LocalServicesCard::~LocalServicesCard() = default;

void LocalServicesCard::OnDestroy() {
    // A card set up through Install alone never touched the engine's pointers, so it has none to
    // clear.
    if (!ownedAds && !ownedStore) return;
    platform::Engine& engine = platform::Engine::Current();
    // Clears the pointer only while it is still this card's, so a service set later stays in
    // place.
    if (engine.ads == ownedAds.get()) engine.ads = nullptr;
    if (engine.purchases == ownedStore.get()) engine.purchases = nullptr;
}

// The full-screen back takes every touch: nothing under a playing ad can be pressed.
void LocalServicesCard::Build() {
    platform::RectTransform& root = UiBuilder::MakeCanvas(Object(), SortingOrder);
    platform::Image& back = UiBuilder::AddFullScreenImage(root.Object(), "Back", UiColors::Dim());
    card = &back.Object();
    platform::Image& panel = UiBuilder::AddImage(*card, "Panel", {900, 700}, {}, UiColors::Panel());
    title = &UiBuilder::AddText(panel.Object(), "Title", "", 90, {860, 140}, {0, 220});
    body = &UiBuilder::AddText(panel.Object(), "Body", "", 52, {860, 360}, {0, -80});
    card->SetActive(false);
}

bool LocalServicesCard::IsShown() const {
    return card && card->ActiveSelf();
}

void LocalServicesCard::Update(float deltaTime) {
    if (ads) ads->Update(deltaTime);
    if (store) store->Update(deltaTime);
    Show();
}

void LocalServicesCard::Show() {
    const bool playing = ads && ads->IsPlaying();
    const bool buying = store && store->IsProcessing();
    if (card->ActiveSelf() != (playing || buying)) card->SetActive(playing || buying);
    if (playing) {
        title->Value = "Our sponsor";
        // The seconds are rounded up, so 2.1 left reads as 3.
        body->Value = "A word from Chainfall's friends.\nYour reward in " +
                      std::to_string(int(std::ceil(ads->SecondsLeft()))) + " s";
    } else if (buying) {
        title->Value = "TEST STORE";
        body->Value = "Sandbox purchase of\n" + store->ProcessingProduct() + "\nNothing is charged.";
    }
}

}  // namespace chainfall
