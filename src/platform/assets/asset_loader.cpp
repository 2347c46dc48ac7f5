/*
 * Turns asset paths into keys, and keys into parsed JSON held in memory. A path is checked and
 * stripped of its extension, then looked up among this loader's own documents, then among those
 * read through the shared cache, and only then on disk. Provided documents and privately parsed
 * files share one map, so a single lookup covers both. Loading failures go through Fail, which
 * logs them and returns false, while Exists stays silent.
 */
#include "platform/assets/asset_loader.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>

#include "platform/assets/asset_error.h"
#include "platform/assets/json_document.h"
#include "platform/assets/natural_order.h"
#include "platform/services/log.h"

namespace chainfall::platform {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view jsonExtension = ".json";

// Content paths are relative, '/'-separated and canonical, so they can never leave the root and
// one asset has exactly one cache key.
const char* UnsafeReason(const std::string& path) {
    if (path.find('\0') != std::string::npos) return "contains a NUL character";
    if (path.find('\\') != std::string::npos) return "contains a backslash";
    if (path.front() == '/') return "is absolute";
    // Matches two dots anywhere, so a name such as "a..b" is refused too.
    if (path.find("..") != std::string::npos) return "contains \"..\"";
    if (path.back() == '/' || path.find("//") != std::string::npos) return "has an empty component";
    if (path == "." || path.starts_with("./") || path.ends_with("/.") ||
        path.find("/./") != std::string::npos) {
        return "has a \".\" component";
    }
    return nullptr;
}

bool CheckSafe(const std::string& path, std::string* reason) {
    // Emptiness is tested first because UnsafeReason calls front() and back(), which need at least
    // one character.
    const char* problem = path.empty() ? "is empty" : UnsafeReason(path);
    if (problem && reason) {
        std::string shown;  // a NUL would cut the log line short
        for (char c : path) shown += c == '\0' ? std::string("\\0") : std::string(1, c);
        *reason = "unsafe asset path \"" + shown + "\": " + problem;
    }
    return !problem;
}

bool ReadFile(const fs::path& file, std::string& text) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

fs::path ExecutableFolder(const char* argv0) {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // Without a slash, argv0 was found through PATH and says nothing about the folder. A
    // successful absolute() clears ec, so the return below judges whichever attempt came last.
    if (ec && argv0 && std::string_view(argv0).find('/') != std::string_view::npos) {
        exe = fs::absolute(argv0, ec);
    }
    return ec ? fs::path() : exe.parent_path();
}

}  // namespace

AssetLoader::AssetLoader(fs::path root, std::shared_ptr<ParsedFiles> shared)
    : root(std::move(root)), shared(std::move(shared)) {}

fs::path AssetLoader::DefaultRoot(const char* argv0) {
    // An empty variable counts as unset.
    if (const char* env = std::getenv("CHAINFALL_ASSETS"); env && *env) return env;
    const fs::path folder = ExecutableFolder(argv0);
    std::error_code ec;
    if (!folder.empty() && fs::is_directory(folder / "assets", ec)) return folder / "assets";
    return CHAINFALL_SOURCE_ASSETS;
}

bool AssetLoader::ToKey(const std::string& path, std::string& key, std::string* reason) {
    if (!CheckSafe(path, reason)) return false;
    key = path.ends_with(jsonExtension) ? path.substr(0, path.size() - jsonExtension.size()) : path;
    return CheckSafe(key, reason);  // "Levels/.json" and the like
}

bool AssetLoader::Normalize(const std::string& path, std::string& key, std::string* error) {
    std::string reason;
    // Fail returns false, so a refused path is logged and the whole expression is false.
    return ToKey(path, key, &reason) || Fail(reason, error);
}

bool AssetLoader::Fail(const std::string& message, std::string* error) {
    Log::Error(message);
    if (error) *error = message;
    return false;
}

bool AssetLoader::Exists(const std::string& path) const {
    std::string key;
    if (!ToKey(path, key, nullptr)) return false;
    std::error_code ec;
    // The file is not parsed, so a malformed one still exists.
    return documents.count(key) || sharedDocuments.count(key) || fs::is_regular_file(FilePath(key), ec);
}

void AssetLoader::Provide(const std::string& path, nlohmann::json doc) {
    std::string key;
    if (!Normalize(path, key, nullptr)) return;
    // Assigning into an existing node keeps its address: a pointer LoadJson gave out earlier now
    // sees the new document, but references to values inside the old one are dead.
    documents[key] = std::move(doc);
    // Objects are keyed by path and type, so one path may have several to drop. Holders of a
    // shared_ptr keep the old object.
    std::erase_if(objects, [&key](const auto& entry) { return entry.first.first == key; });
}

const nlohmann::json* AssetLoader::LoadJson(const std::string& path, std::string* error) {
    std::string key;
    if (!Normalize(path, key, error)) return nullptr;
    // This map comes before the shared one so that a provided document wins even after the file
    // was loaded.
    if (auto it = documents.find(key); it != documents.end()) return &it->second;
    if (auto it = sharedDocuments.find(key); it != sharedDocuments.end()) return it->second.get();

    const std::string file = FileName(key);
    const fs::path filePath = FilePath(key);
    std::error_code ec;
    std::string text;
    if (!fs::is_regular_file(filePath, ec) || !ReadFile(filePath, text)) {
        Fail(file + ": not found in " + root.string(), error);
        return nullptr;
    }
    try {
        // Without a cache that keeps this key, the loader owns the parsed document itself.
        // ParseDocument runs before emplace, so a throw leaves no entry behind.
        if (!shared || !shared->Keeps(key))
            return &documents.emplace(key, ParseDocument(text, file)).first->second;
        // Find takes the text as well as the path, so the file is read even when a shared parse
        // already exists.
        ParsedFiles::Document doc = shared->Find(filePath, text);
        if (!doc) {
            doc = std::make_shared<const nlohmann::json>(ParseDocument(text, file));
            // The text is moved away here, so parsing has to come first.
            shared->Keep(filePath, std::move(text), doc);
        }
        return sharedDocuments.emplace(key, std::move(doc)).first->second.get();
    } catch (const AssetError& e) {
        Fail(e.what(), error);
    }
    return nullptr;
}

std::vector<std::string> AssetLoader::ListFolder(const std::string& folder) const {
    std::string reason;
    // An empty folder means the root; CheckSafe would refuse it as an empty path.
    if (!folder.empty() && !CheckSafe(folder, &reason)) {
        Log::Error(reason);
        return {};
    }
    // The set merges a key found both in memory and on disk.
    std::set<std::string> found;
    // The slash keeps "Levels" from matching "LevelsOld/1".
    const std::string prefix = folder.empty() ? "" : folder + "/";
    for (const auto& [key, doc] : documents) {
        if (key.starts_with(prefix)) found.insert(key);
    }
    for (const auto& [key, doc] : sharedDocuments) {
        if (key.starts_with(prefix)) found.insert(key);
    }
    std::error_code walkError;
    // A missing folder sets walkError and skips the loop, leaving the documents in memory as the
    // result. An error midway ends the walk but keeps what was found.
    for (fs::recursive_directory_iterator it(root / folder, walkError), end; !walkError && it != end;
         it.increment(walkError)) {
        std::error_code ec;
        if (!it->is_regular_file(ec) || it->path().extension() != jsonExtension) continue;
        std::string key;
        // The path is taken relative to the root with '/' separators, so it yields the same key a
        // caller would use. Names that cannot be keys are passed over without a message.
        if (ToKey(fs::relative(it->path(), root, ec).generic_string(), key, nullptr)) found.insert(key);
    }
    std::vector<std::string> paths(found.begin(), found.end());
    // The set is in character order, which puts "Levels/10" before "Levels/2".
    std::sort(paths.begin(), paths.end(), NaturalLess);
    return paths;
}

}  // namespace chainfall::platform
