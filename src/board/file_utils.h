#pragma once

#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "board/level_data.h"

namespace chainfall {

// Finding level records, and the by-name enumeration fields every authored record uses.
class FileUtils {
public:
    // The record at "Levels/<levelNum>" through the shared asset loader (kept for the run);
    // nullptr, with the loader's logged error, when it is missing or invalid.
    // Why a loaded record cannot be played (empty when it can): a level without moves would show a
    // board that takes no chain and never ends.
    static std::string PlayProblem(const LevelData& level);
    static std::shared_ptr<LevelData> LoadLevel(int levelNum);
    // True when a record exists at the asset path ("Levels/12"); says nothing of its validity.
    static bool FileExists(const std::string& path);
    // A record from a file outside the asset folder (tools). Same checks and messages as
    // LoadLevel, with the file named as given. When `error` is given the message goes there
    // for the caller to show; otherwise it is logged.
    static std::shared_ptr<LevelData> LoadLevelFile(const std::filesystem::path& file,
                                                    std::string* error = nullptr);

    // An enumeration written by name; any other value throws AssetError naming `where`.
    template <class E>
    static E AsEnum(const nlohmann::json& value, const std::string& file, std::string_view where);
    // The member `field` of `object` (located at `where`, "" for the document) as an
    // enumeration; an absent member gives `def`.
    template <class E>
    static E ReadEnum(const nlohmann::json& object, const char* field, const std::string& file,
                      std::string_view where, E def = E{});

    // The member `field` of `object`, or null when it is absent.
    static const nlohmann::json* FindMember(const nlohmann::json& object, const char* field);
    // `value` itself when it is an object; otherwise throws AssetError naming `where`.
    static const nlohmann::json& AsObject(const nlohmann::json& value, const std::string& file,
                                          std::string_view where);

    // "Tiles[4]" + "SlotType" -> "Tiles[4].SlotType"; "" + "Width" -> "Width".
    static std::string Member(std::string_view where, std::string_view field);
};

}  // namespace chainfall
