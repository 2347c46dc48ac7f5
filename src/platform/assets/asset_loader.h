#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/assets/asset_error.h"
#include "platform/assets/parsed_files.h"

namespace chainfall::platform {

// Reads authored JSON content by path ("Levels/12" -> <root>/Levels/12.json) and keeps every
// loaded asset for the run, so a path always yields the same object. Failures (missing file,
// malformed JSON, content that FromJson rejects, unsafe path) are logged and returned as null
// with a message naming the file; they are not cached, so a later call tries again.
//
// A typed asset T provides `static T FromJson(const nlohmann::json&, const std::string& file)`,
// where file is the asset's file name ("Levels/12.json"), and throws AssetError on bad content.
class AssetLoader {
public:
    // With `shared`, files are parsed once for every loader that shares it.
    explicit AssetLoader(std::filesystem::path root, std::shared_ptr<ParsedFiles> shared = nullptr);

    // $CHAINFALL_ASSETS, else <folder of the executable>/assets when present, else the source tree's.
    static std::filesystem::path DefaultRoot(const char* argv0);

    const std::filesystem::path& Root() const { return root; }
    bool Exists(const std::string& path) const;

    // Registers a document in memory under `path`; it wins over a file of the same path.
    // Replacing a document drops the typed objects built from the old one.
    void Provide(const std::string& path, nlohmann::json doc);

    const nlohmann::json* LoadJson(const std::string& path, std::string* error = nullptr);

    template <class T>
    std::shared_ptr<T> Load(const std::string& path, std::string* error = nullptr);

    // Every asset under `folder` (files and provided documents, recursively), loaded in ListFolder
    // order; the ones that fail are logged and left out.
    template <class T>
    std::vector<std::shared_ptr<T>> LoadAll(const std::string& folder);

    // Asset paths of every .json under `folder`, in natural order ("Levels/2" before "Levels/10").
    std::vector<std::string> ListFolder(const std::string& folder) const;

private:
    using TypedKey = std::pair<std::string, std::type_index>;
    // Lets a lookup by string_view find a key without building a string.
    struct TypedKeyLess {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            const std::string_view as = a.first, bs = b.first;
            return as < bs || (as == bs && a.second < b.second);
        }
    };

    // The cache key of a path ("Levels/12.json" -> "Levels/12"), or false with the reason.
    static bool ToKey(const std::string& path, std::string& key, std::string* reason);
    // ToKey that logs and reports its failure.
    static bool Normalize(const std::string& path, std::string& key, std::string* error);
    static std::string FileName(const std::string& key) { return key + ".json"; }
    static bool Fail(const std::string& message, std::string* error);
    std::filesystem::path FilePath(const std::string& key) const { return root / FileName(key); }

    std::filesystem::path root;
    std::shared_ptr<ParsedFiles> shared;
    std::map<std::string, nlohmann::json> documents;               // node-based: pointers stay valid
    std::map<std::string, ParsedFiles::Document> sharedDocuments;  // files read through `shared`
    std::map<TypedKey, std::shared_ptr<void>, TypedKeyLess> objects;
};

template <class T>
std::shared_ptr<T> AssetLoader::Load(const std::string& path, std::string* error) {
    // A stored key is already checked; a path without the extension is its own key.
    if (!path.ends_with(".json")) {
        const std::pair<std::string_view, std::type_index> loaded{path, std::type_index(typeid(T))};
        if (auto it = objects.find(loaded); it != objects.end())
            return std::static_pointer_cast<T>(it->second);
    }
    std::string key;
    if (!Normalize(path, key, error)) return nullptr;
    const TypedKey typedKey{key, std::type_index(typeid(T))};
    if (auto it = objects.find(typedKey); it != objects.end()) return std::static_pointer_cast<T>(it->second);

    const nlohmann::json* doc = LoadJson(key, error);
    if (!doc) return nullptr;
    const std::string file = FileName(key);
    try {
        auto object = std::make_shared<T>(T::FromJson(*doc, file));
        objects.emplace(typedKey, object);
        return object;
    } catch (const AssetError& e) {
        Fail(e.what(), error);
    } catch (const std::exception& e) {
        Fail(file + ": " + e.what(), error);
    }
    return nullptr;
}

template <class T>
std::vector<std::shared_ptr<T>> AssetLoader::LoadAll(const std::string& folder) {
    std::vector<std::shared_ptr<T>> loaded;
    for (const std::string& path : ListFolder(folder)) {
        if (auto object = Load<T>(path)) loaded.push_back(std::move(object));
    }
    return loaded;
}

}  // namespace chainfall::platform
