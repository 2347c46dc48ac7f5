/*
 * Turns the configuration document into a GameConfiguration and answers lookups of zoom, powerup
 * price and powerup amount on it. FromJson reads the plain numbers first, then the lists and the
 * store strings, and runs Check last, once the fields it compares are filled. The Member helpers
 * read one field of an object and pass on its full location, so an error can name the exact entry.
 * A failed check throws out of FromJson, so a caller gets a complete configuration or none.
 */
#include "board/game_configuration.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

#include "board/file_utils.h"
#include "platform/assets/json_fields.h"
#include "platform/services/http_url.h"

// Every field is optional (a new record's 0 or empty list), but the values that play divides
// by, indexes with or compares against are checked, so a bad file fails at load, not mid-level.
namespace chainfall {
namespace {

using nlohmann::json;
using platform::AsArray;
using platform::AsBool;
using platform::AsFloat;
using platform::AsInt;
using platform::AsString;
using platform::Indexed;

constexpr std::size_t StarCounts = 4;  // a win earns 0 to 3 stars
// Counts, prices and amounts are added into coins, stocks and scores; this keeps every sum in
// 32 bits. A tile's score is multiplied by chain lengths and turns, so it has a lower bound.
constexpr int32_t MaxCount = 1000000;
// With 10000, a multiplier of up to 214748 still fits in int32; a tile score of MaxCount would
// leave room for only 2147.
constexpr int32_t MaxTileScore = 10000;

// Both ends are allowed. The value is returned unchanged, never clamped, so the check can wrap a
// read directly.
int32_t InRange(int32_t value, int32_t high, const std::string& file, const std::string& where) {
    if (value < 0 || value > high) {
        platform::ThrowFieldError(file, where,
                                  "must be 0 to " + std::to_string(high) + ", got " + std::to_string(value));
    }
    return value;
}

// Calls read(element, where) for each element of the list `field`, when present.
template <class Read>
void ForEach(const json& doc, const char* field, const std::string& file, Read read) {
    const json* list = FileUtils::FindMember(doc, field);
    // An absent list leaves the target vector empty. That is accepted for overrides, store items
    // and spin rewards, but Check then refuses CoinBonusPerStars for having 0 entries.
    if (!list) return;
    AsArray(*list, file, field);
    // The location carries the index, and the Member helpers add the field name to it, as in
    // "IapItems[2].StoreId".
    for (std::size_t i = 0; i < list->size(); ++i) read((*list)[i], Indexed(field, i));
}

// Applies no range of its own, so negative numbers pass. Use MemberCount for amounts that are
// added to coins or stocks.
int32_t MemberInt(const json& object, const char* field, const std::string& file, const std::string& where) {
    const json* value = FileUtils::FindMember(object, field);
    return value ? AsInt(*value, file, FileUtils::Member(where, field)) : 0;
}

// An absent field arrives as 0, which is in range; a lower limit above 0 has to come from Check.
int32_t MemberCount(const json& object, const char* field, const std::string& file,
                    const std::string& where) {
    return InRange(MemberInt(object, field, file, where), MaxCount, file, FileUtils::Member(where, field));
}

float MemberFloat(const json& object, const char* field, const std::string& file, const std::string& where) {
    const json* value = FileUtils::FindMember(object, field);
    return value ? AsFloat(*value, file, FileUtils::Member(where, field)) : 0.f;
}

std::string MemberString(const json& object, const char* field, const std::string& file,
                         const std::string& where) {
    const json* value = FileUtils::FindMember(object, field);
    return value ? AsString(*value, file, FileUtils::Member(where, field)) : std::string();
}

bool MemberBool(const json& object, const char* field, const std::string& file, const std::string& where) {
    const json* value = FileUtils::FindMember(object, field);
    // AsBool runs only when the field is present; an absent flag is false.
    return value && AsBool(*value, file, FileUtils::Member(where, field));
}

// An override without Width or Height keeps 0 there, and since GetZoomLevel compares for equality,
// it cannot match a real screen size.
ResolutionOverride ReadOverride(const json& value, const std::string& file, const std::string& where) {
    const json& entry = FileUtils::AsObject(value, file, where);
    ResolutionOverride item;
    item.Name = MemberString(entry, "Name", file, where);
    item.Width = MemberInt(entry, "Width", file, where);
    item.Height = MemberInt(entry, "Height", file, where);
    item.ZoomLevel = MemberFloat(entry, "ZoomLevel", file, where);
    item.CanvasScalingMatch = MemberFloat(entry, "CanvasScalingMatch", file, where);
    return item;
}

IapItem ReadIapItem(const json& value, const std::string& file, const std::string& where) {
    const json& entry = FileUtils::AsObject(value, file, where);
    IapItem item;
    item.StoreId = MemberString(entry, "StoreId", file, where);
    // MemberString gives "" for an absent field, so a missing StoreId and one written as "" are
    // refused by the same test.
    if (item.StoreId.empty()) platform::ThrowFieldError(file, FileUtils::Member(where, "StoreId"), "missing");
    item.DefaultPrices = MemberString(entry, "DefaultPrices", file, where);
    item.NumCoins = MemberCount(entry, "NumCoins", file, where);
    item.Discount = MemberInt(entry, "Discount", file, where);
    item.MostPopular = MemberBool(entry, "MostPopular", file, where);
    item.BestValue = MemberBool(entry, "BestValue", file, where);
    // An absent icon becomes VerySmall, the enumerator with value 0.
    item.CoinIcon = FileUtils::ReadEnum<CoinIcon>(entry, "CoinIcon", file, where);
    return item;
}

// A prize is coins or one of the four powerups; NONE would credit a stock nobody reads.
PowerupItemConfig ReadReward(const json& value, const std::string& file, const std::string& where) {
    const json& entry = FileUtils::AsObject(value, file, where);
    // The NONE default matters: without it an entry that omits powerupType would read as Crusher,
    // the value 0. An omitted type and a written NONE both end in the error below.
    const auto type = FileUtils::ReadEnum<PowerupType>(entry, "powerupType", file, where, PowerupType::NONE);
    if (type == PowerupType::NONE) {
        platform::ThrowFieldError(file, FileUtils::Member(where, "powerupType"),
                                  "must name a powerup or Coin");
    }
    // An absent value gives a prize of 0. The two-argument constructor leaves spr null, so a
    // sprite has to be set after loading.
    return PowerupItemConfig(type, MemberCount(entry, "value", file, where));
}

// Covers the top-level integers; the empty location makes errors show the bare field name. Only
// the range from 0 upwards is enforced here, and the fields that must not be 0 are tested later in
// Check.
void ReadCounts(const json& doc, const std::string& file, GameConfiguration& config) {
    auto read = [&](const char* field) { return MemberCount(doc, field, file, ""); };
    // Goes through MemberInt instead of `read` because its upper limit is MaxTileScore, not
    // MaxCount.
    config.DefaultTileScore =
        InRange(MemberInt(doc, "DefaultTileScore", file, ""), MaxTileScore, file, "DefaultTileScore");
    config.MaxLives = read("MaxLives");
    config.TimeToNextLife = read("TimeToNextLife");
    config.LivesRefillCost = read("LivesRefillCost");
    config.InitialCoins = read("InitialCoins");
    config.NumTilesNeededForRegularBooster = read("NumTilesNeededForRegularBooster");
    config.NumTilesNeededForCrossBooster = read("NumTilesNeededForCrossBooster");
    config.NumTilesNeededForStarBooster = read("NumTilesNeededForStarBooster");
    config.CrusherPowerupAmount = read("CrusherPowerupAmount");
    config.CrusherPowerupPrice = read("CrusherPowerupPrice");
    config.BombPowerupAmount = read("BombPowerupAmount");
    config.BombPowerupPrice = read("BombPowerupPrice");
    config.SwapPowerupAmount = read("SwapPowerupAmount");
    config.SwapPowerupPrice = read("SwapPowerupPrice");
    config.ColorBombPowerupAmount = read("ColorBombPowerupAmount");
    config.ColorBombPowerupPrice = read("ColorBombPowerupPrice");
    config.SpinPrice = read("SpinPrice");
    config.NumExtraMoves = read("NumExtraMoves");
    config.ExtraMovesCost = read("ExtraMovesCost");
    config.BuyJellyPrice = read("BuyJellyPrice");
    config.NumScorePerCoinBonus = read("NumScorePerCoinBonus");
    config.RewardedAdCoins = read("RewardedAdCoins");
}

// Absent numbers have been read as 0 by now, so calling this on a field also makes it mandatory in
// the document.
void RequirePositive(int32_t value, const char* field, const std::string& file) {
    if (value < 1) platform::ThrowFieldError(file, field, "must be at least 1, got " + std::to_string(value));
}

// The store page's address is made from these two, so each must be a plain name: nothing in them
// may change the address's scheme, host, path or query.
bool IsHostName(const std::string& text) {
    return std::all_of(text.begin(), text.end(),
                       [](unsigned char c) { return std::isalnum(c) || c == '.' || c == '-'; });
}

// Differs from the host rule in one character: underscores are allowed and hyphens are not. Empty
// passes here too.
bool IsApplicationId(const std::string& text) {
    return std::all_of(text.begin(), text.end(),
                       [](unsigned char c) { return std::isalnum(c) || c == '.' || c == '_'; });
}

// Throws at the first rule that fails, so a document with several mistakes reports them one load
// at a time.
void Check(const GameConfiguration& config, const std::string& file) {
    if (!IsHostName(config.StoreHost))
        platform::ThrowFieldError(
            file, "StoreHost",
            "must be a host name (letters, digits, dots, hyphens), got \"" + config.StoreHost + "\"");
    if (!IsApplicationId(config.ApplicationId))
        platform::ThrowFieldError(
            file, "ApplicationId",
            "must be letters, digits, dots and underscores, got \"" + config.ApplicationId + "\"");
    // Empty is tested first because it means there is no promotion panel; only a written address
    // has to be http or https.
    if (!config.PromoUrl.empty() && !platform::IsHttpUrl(config.PromoUrl))
        platform::ThrowFieldError(file, "PromoUrl",
                                  "must be an http or https address, got \"" + config.PromoUrl + "\"");
    // Coins at a win divide the score by it.
    RequirePositive(config.NumScorePerCoinBonus, "NumScorePerCoinBonus", file);
    // Settle steps carry a chain length of 0: a threshold of 0 would put a booster on every one.
    RequirePositive(config.NumTilesNeededForRegularBooster, "NumTilesNeededForRegularBooster", file);
    RequirePositive(config.NumTilesNeededForCrossBooster, "NumTilesNeededForCrossBooster", file);
    RequirePositive(config.NumTilesNeededForStarBooster, "NumTilesNeededForStarBooster", file);
    RequirePositive(config.MaxLives, "MaxLives", file);
    RequirePositive(config.TimeToNextLife, "TimeToNextLife", file);
    // The size must match exactly, so an index of 0 to 3 stars stays inside the list. Three or
    // five entries are refused as well as an absent list.
    if (config.CoinBonusPerStars.size() != StarCounts) {
        platform::ThrowFieldError(
            file, "CoinBonusPerStars",
            "needs 4 entries (0 to 3 stars), got " + std::to_string(config.CoinBonusPerStars.size()));
    }
}

}  // namespace

// Orientation counts: an override for 1080 x 1920 does not apply to a 1920 x 1080 screen, which
// gets DefaultZoomLevel unless it has its own entry.
float GameConfiguration::GetZoomLevel(int screenWidth, int screenHeight) const {
    for (const ResolutionOverride& item : ResolutionOverrides) {
        if (item.Width == screenWidth && item.Height == screenHeight) return item.ZoomLevel;
    }
    return DefaultZoomLevel;
}

int32_t GameConfiguration::GetPowerupPrice(PowerupType type) const {
    switch (type) {
        case PowerupType::Crusher:
            return CrusherPowerupPrice;
        case PowerupType::Bomb:
            return BombPowerupPrice;
        case PowerupType::Swap:
            return SwapPowerupPrice;
        // Coin and NONE also land here. A powerup added to the enumeration would silently take the
        // colour bomb's price until it gets its own case.
        default:
            return ColorBombPowerupPrice;
    }
}

// Maps types in the same way as GetPowerupPrice. Change the two switches together, or a powerup
// would be sold at one type's price in another type's quantity.
int32_t GameConfiguration::GetPowerupAmount(PowerupType type) const {
    switch (type) {
        case PowerupType::Crusher:
            return CrusherPowerupAmount;
        case PowerupType::Bomb:
            return BombPowerupAmount;
        case PowerupType::Swap:
            return SwapPowerupAmount;
        default:
            return ColorBombPowerupAmount;
    }
}

GameConfiguration GameConfiguration::FromJson(const nlohmann::json& source, const std::string& path) {
    const nlohmann::json& doc = FileUtils::AsObject(source, path, "(document)");
    GameConfiguration config;
    ReadCounts(doc, path, config);
    config.DefaultZoomLevel = platform::ReadFloat(doc, "DefaultZoomLevel", path, 0.f);
    config.DefaultCanvasScalingMatch = platform::ReadFloat(doc, "DefaultCanvasScalingMatch", path, 0.f);
    // The order in the file is kept and position is the star count: in [0, 5, 10, 20], a win with
    // 2 stars finds 10.
    ForEach(doc, "CoinBonusPerStars", path, [&](const json& value, const std::string& where) {
        config.CoinBonusPerStars.push_back(InRange(AsInt(value, path, where), MaxCount, path, where));
    });
    ForEach(doc, "ResolutionOverrides", path, [&](const json& value, const std::string& where) {
        config.ResolutionOverrides.push_back(ReadOverride(value, path, where));
    });
    ForEach(doc, "IapItems", path, [&](const json& value, const std::string& where) {
        config.IapItems.push_back(ReadIapItem(value, path, where));
    });
    ForEach(doc, "spinRewards", path, [&](const json& value, const std::string& where) {
        config.spinRewards.push_back(ReadReward(value, path, where));
    });
    config.StoreHost = platform::ReadString(doc, "StoreHost", path);
    config.ApplicationId = platform::ReadString(doc, "ApplicationId", path);
    config.PromoUrl = platform::ReadString(doc, "PromoUrl", path);
    // Has to follow the list and string reads above: earlier, CoinBonusPerStars would still be
    // empty and the addresses unchecked.
    Check(config, path);
    return config;
}

}  // namespace chainfall
