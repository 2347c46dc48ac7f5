#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace chainfall::platform {

// Parsed documents that several asset loaders of one process may share, so a program that
// starts the game many times (the bot) parses each file once. An entry is used only while the
// file still reads exactly as when it was parsed.
class ParsedFiles {
public:
    using Document = std::shared_ptr<const nlohmann::json>;

    // The document parsed from `text` read at `file`, or null when the file read otherwise.
    Document Find(const std::filesystem::path& file, const std::string& text) const;
    void Keep(const std::filesystem::path& file, std::string text, Document doc);

private:
    struct Entry {
        std::string text;
        Document doc;
    };
    std::map<std::filesystem::path, Entry> entries;
};

}  // namespace chainfall::platform
