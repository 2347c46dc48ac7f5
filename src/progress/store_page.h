#pragma once

#include <string>

namespace chainfall {

struct GameConfiguration;

// The game's details page in the application store, where players rate and update it.
class StorePage {
public:
    static constexpr const char* DetailsPath = "/store/apps/details";

    // "https://{StoreHost}/store/apps/details?id={ApplicationId}"; empty without a host or an id.
    static std::string Url(const GameConfiguration& config);
    // Opens the authored page through the platform; false when there is none or nothing opened it.
    static bool Open();
};

}  // namespace chainfall
