#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

namespace chainfall::platform {

// Parsed documents that several asset loaders of one process may share, so a program that
// starts the game many times (the bot) parses each file once. An entry is used only while the
// file still reads exactly as when it was parsed.
class ParsedFiles {
public:
    using Document = std::shared_ptr<const nlohmann::json>;

    // Assets under `notKept` ("Levels") are left to each loader: holding documents that are read
    // once per start only costs memory.
    explicit ParsedFiles(std::string notKept = {}) : notKept(std::move(notKept)) {}

    bool Keeps(const std::string& key) const {
        return notKept.empty() ||
               !(key.starts_with(notKept) && key.size() > notKept.size() && key[notKept.size()] == '/');
    }

    // The document parsed from `text` read at `file`, or null when the file read otherwise.
    Document Find(const std::filesystem::path& file, const std::string& text) const;
    void Keep(const std::filesystem::path& file, std::string text, Document doc);

private:
    struct Entry {
        std::string text;
        Document doc;
    };
    std::string notKept;
    std::map<std::filesystem::path, Entry> entries;
};

}  // namespace chainfall::platform
