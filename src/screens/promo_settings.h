#pragma once

#include <string>

#include "platform/scene/component.h"

namespace chainfall::platform {
class Runtime;
}

namespace chainfall {

// Where the promotion panel reads its document for this run: the address a host was given
// (`--promo-url`), else the configuration's `PromoUrl`; empty: no panel. Lives on an object of
// the persistent scene, so each runtime has its own.
class PromoSettings final : public platform::Component {
public:
    static constexpr const char* ObjectName = "PromoSettings";

    std::string Url;

    // Sets this run's address (replacing an earlier one); an empty one falls back to the configuration.
    static void Install(platform::Runtime& runtime, const std::string& url);
    // The address for the current engine's run.
    static std::string CurrentUrl();
};

}  // namespace chainfall
