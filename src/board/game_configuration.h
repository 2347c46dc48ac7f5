#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "board/board_enums.h"
#include "platform/render/sprite.h"

namespace chainfall {

struct ResolutionOverride {
    std::string Name;
    int32_t Width = 0;
    int32_t Height = 0;
    float ZoomLevel = 0;
    float CanvasScalingMatch = 0;
};

struct IapItem {
    std::string StoreId;
    std::string DefaultPrices;
    int32_t NumCoins = 0;
    int32_t Discount = 0;
    bool MostPopular = false;
    bool BestValue = false;
    ::chainfall::CoinIcon CoinIcon = ::chainfall::CoinIcon::VerySmall;
};

struct PowerupItemConfig {
    PowerupType powerupType = PowerupType::NONE;
    int32_t value = 0;
    const platform::Sprite* spr = nullptr;

    PowerupItemConfig() = default;
    PowerupItemConfig(PowerupType type, int32_t value) : powerupType(type), value(value) {}
};

// Tunable numbers authored with the game ("Config/GameConfiguration").
struct GameConfiguration {
    int32_t DefaultTileScore = 0;
    int32_t MaxLives = 0;
    int32_t TimeToNextLife = 0;
    int32_t LivesRefillCost = 0;
    int32_t InitialCoins = 0;
    int32_t NumTilesNeededForRegularBooster = 0;
    int32_t NumTilesNeededForCrossBooster = 0;
    int32_t NumTilesNeededForStarBooster = 0;
    int32_t CrusherPowerupAmount = 0;
    int32_t CrusherPowerupPrice = 0;
    int32_t BombPowerupAmount = 0;
    int32_t BombPowerupPrice = 0;
    int32_t SwapPowerupAmount = 0;
    int32_t SwapPowerupPrice = 0;
    int32_t ColorBombPowerupAmount = 0;
    int32_t ColorBombPowerupPrice = 0;
    int32_t SpinPrice = 0;
    int32_t NumExtraMoves = 0;
    int32_t ExtraMovesCost = 0;
    int32_t BuyJellyPrice = 0;
    int32_t NumScorePerCoinBonus = 0;
    std::vector<int32_t> CoinBonusPerStars;
    float DefaultZoomLevel = 0;
    float DefaultCanvasScalingMatch = 0;
    std::vector<ResolutionOverride> ResolutionOverrides;
    int32_t RewardedAdCoins = 0;
    std::vector<IapItem> IapItems;
    std::vector<PowerupItemConfig> spinRewards;
    // The game's page in the application store (for rating and updating): the store's host name
    // and the application's identifier. Either empty: the game has no store page.
    std::string StoreHost;
    std::string ApplicationId;
    // The promotion panel's document on Home (an http or https address); empty: no panel.
    std::string PromoUrl;

    // DefaultZoomLevel unless an override matches the screen size exactly (first match wins).
    float GetZoomLevel(int screenWidth, int screenHeight) const;
    // Crusher, Bomb, Swap by type; any other type gets the colour bomb's values.
    int32_t GetPowerupPrice(PowerupType type) const;
    int32_t GetPowerupAmount(PowerupType type) const;

    static GameConfiguration FromJson(const nlohmann::json& json, const std::string& path);
};

}  // namespace chainfall
