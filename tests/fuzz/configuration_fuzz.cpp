// The game configuration as the game reads it at launch: any input either loads or is refused
// with an AssetError; any other exception, a crash or undefined behaviour is a finding.
#include <cstddef>
#include <cstdint>
#include <string>

#include "board/game_configuration.h"
#include "platform/assets/asset_error.h"
#include "platform/assets/json_document.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string file = "Config/GameConfiguration.json";
    try {
        (void)chainfall::GameConfiguration::FromJson(chainfall::platform::ParseDocument(text, file), file);
    } catch (const chainfall::platform::AssetError&) {
    }
    return 0;
}
