/*
 * Loads level records, either through the engine's asset loader or straight from a file on disk,
 * and supplies the checked field readers that the record parsers share. Both level paths end in
 * PlayProblem, because parsing alone accepts a level with no moves. The field readers throw
 * AssetError with the file and the field's location. LoadLevelFile turns that exception into a
 * null result with a message.
 */
#include "board/file_utils.h"

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "platform/assets/asset_loader.h"
#include "platform/assets/json_document.h"
#include "platform/assets/json_fields.h"
#include "platform/runtime/engine.h"
#include "platform/services/log.h"

namespace chainfall {
namespace {

// Returns a null level so that a caller can report and leave in one statement. The message goes to
// one place only, the caller's string or the log.
std::shared_ptr<LevelData> Fail(const std::string& message, std::string* error) {
    if (error) {
        *error = message;
    } else {
        platform::Log::Error(message);
    }
    return nullptr;
}

// The error_code overload makes a missing path, a folder or a failed query give false instead of
// throwing. LoadLevelFile reports each of these as "not found".
bool ReadText(const std::filesystem::path& file, std::string& text) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return false;
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

}  // namespace

std::shared_ptr<LevelData> FileUtils::LoadLevel(int levelNum) {
    platform::AssetLoader* assets = platform::Engine::Current().assets;
    if (!assets) return Fail("Levels/" + std::to_string(levelNum) + ": no asset loader is running", nullptr);
    const std::string name = "Levels/" + std::to_string(levelNum);
    std::shared_ptr<LevelData> level = assets->Load<LevelData>(name);
    // LevelData::FromJson reads an absent Moves as 0 and accepts it, so a record can load and
    // still be refused here.
    if (level && !PlayProblem(*level).empty()) return Fail(name + ": " + PlayProblem(*level), nullptr);
    return level;
}

std::string FileUtils::PlayProblem(const LevelData& level) {
    if (level.Moves >= 1) return "";
    return "Moves: a level needs at least 1 move, got " + std::to_string(level.Moves);
}

bool FileUtils::FileExists(const std::string& path) {
    platform::AssetLoader* assets = platform::Engine::Current().assets;
    return assets && assets->Exists(path);
}

std::shared_ptr<LevelData> FileUtils::LoadLevelFile(const std::filesystem::path& file, std::string* error) {
    const std::string name = file.string();
    std::string text;
    if (!ReadText(file, text)) return Fail(name + ": not found", error);
    try {
        auto level =
            std::make_shared<LevelData>(LevelData::FromJson(platform::ParseDocument(text, name), name));
        if (std::string problem = PlayProblem(*level); !problem.empty())
            return Fail(name + ": " + problem, error);
        // ParseDocument and FromJson run inside the try block so that a malformed record becomes a
        // message. Exceptions other than AssetError still reach the caller.
        return level;
    } catch (const platform::AssetError& e) {
        return Fail(e.what(), error);
    }
}

// The pointer refers into `object`, so it must not outlive it or be kept across a change to it.
const nlohmann::json* FileUtils::FindMember(const nlohmann::json& object, const char* field) {
    auto it = object.find(field);
    return it == object.end() ? nullptr : &*it;
}

const nlohmann::json& FileUtils::AsObject(const nlohmann::json& value, const std::string& file,
                                          std::string_view where) {
    if (!value.is_object()) platform::ThrowExpected(file, where, "an object", value);
    return value;
}

std::string FileUtils::Member(std::string_view where, std::string_view field) {
    if (where.empty()) return std::string(field);
    return std::string(where) + "." + std::string(field);
}

template <class E>
E FileUtils::AsEnum(const nlohmann::json& value, const std::string& file, std::string_view where) {
    if (!value.is_string()) {
        platform::ThrowExpected(file, where, "a name such as \"" + std::string(ToString(E{})) + "\"", value);
    }
    // get_ref needs the stored type to be a string, which the check above has established; it
    // reads the name without copying it.
    const auto& name = value.get_ref<const std::string&>();
    if (auto parsed = ParseEnum<E>(name)) return *parsed;
    // A name of any length can be in the file; the message shows its start.
    constexpr std::size_t kShown = 40;
    // A name of 40 characters is shown whole; one of 41 is cut to its first 40 and "...".
    const std::string shown = name.size() > kShown ? name.substr(0, kShown) + "..." : name;
    platform::ThrowFieldError(file, where, "unknown value \"" + shown + "\"");
}

// `def` stands in for an absent member only. A member that is present with a wrong type or an
// unknown name still throws.
template <class E>
E FileUtils::ReadEnum(const nlohmann::json& object, const char* field, const std::string& file,
                      std::string_view where, E def) {
    const nlohmann::json* value = FindMember(object, field);
    return value ? AsEnum<E>(*value, file, Member(where, field)) : def;
}

// The template bodies live in this source file, so other sources can link only against the
// instantiations made here. An enumeration that another source reads with AsEnum or ReadEnum needs
// its own line below.
#define CHAINFALL_ENUM_FIELD(E)                                                                   \
    template E FileUtils::AsEnum<E>(const nlohmann::json&, const std::string&, std::string_view); \
    template E FileUtils::ReadEnum<E>(const nlohmann::json&, const char*, const std::string&,     \
                                      std::string_view, E);

CHAINFALL_ENUM_FIELD(TileType)
CHAINFALL_ENUM_FIELD(ColorTileType)
CHAINFALL_ENUM_FIELD(RandomColorTileType)
CHAINFALL_ENUM_FIELD(SlotType)
CHAINFALL_ENUM_FIELD(BlockerType)
CHAINFALL_ENUM_FIELD(CollectibleType)
CHAINFALL_ENUM_FIELD(GoalType)
CHAINFALL_ENUM_FIELD(PowerupType)
CHAINFALL_ENUM_FIELD(CoinIcon)

#undef CHAINFALL_ENUM_FIELD

}  // namespace chainfall
