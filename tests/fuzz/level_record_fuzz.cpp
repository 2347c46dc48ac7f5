// A level file as the game and the tools read it: any input either loads or is refused with an
// AssetError; any other exception, a crash or undefined behaviour is a finding.
#include <cstddef>
#include <cstdint>
#include <string>

#include "board/file_utils.h"
#include "board/level_data.h"
#include "platform/assets/asset_error.h"
#include "platform/assets/json_document.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string file = "Levels/7.json";
    try {
        const chainfall::LevelData level =
            chainfall::LevelData::FromJson(chainfall::platform::ParseDocument(text, file), file);
        (void)chainfall::FileUtils::PlayProblem(level);
        (void)level.Number();
    } catch (const chainfall::platform::AssetError&) {
    }
    return 0;
}
