#include "platform/assets/json_document.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/assets/asset_error.h"

namespace chainfall::platform {
namespace {

std::string RejectionOf(const std::string& text) {
    try {
        ParseDocument(text, "Levels/4.json");
    } catch (const AssetError& e) {
        return e.what();
    }
    return "accepted";
}

TEST(JsonDocumentTest, EveryFailureNamesTheFileAndWhereItCan) {
    using namespace std::string_literals;
    const std::vector<std::pair<std::string, std::string>> cases = {
        // Once an uncaught out_of_range that ended the tools with no file or field.
        {R"({"Width": 3, "Moves": 1e400})", "Levels/4.json: Moves: unreadable value: "},
        {R"({"Tiles": [{"A": 1}, {"B": -1e999}]})", "Levels/4.json: Tiles[1].B: unreadable value: "},
        // Once silently read as the text before the NUL.
        {"{\"Moves\": 5}\0garbage"s, "Levels/4.json: malformed JSON at byte 13: a NUL byte"},
        // Once the last of the two won.
        {R"({"Moves": 5, "Moves": 50})", "Levels/4.json: Moves: duplicate key"},
        {R"({"Goals": [{"Amount": 1}, {"Amount": 2, "Amount": 3}]})",
         "Levels/4.json: Goals[1].Amount: duplicate key"},
        {R"({"Moves": )", "Levels/4.json: malformed JSON at byte "},
    };
    for (const auto& [text, start] : cases)
        EXPECT_EQ(RejectionOf(text).rfind(start, 0), 0u) << RejectionOf(text);
}

TEST(JsonDocumentTest, TheSameKeyInDifferentObjectsIsFine) {
    const auto doc =
        ParseDocument(R"({"A": {"Amount": 1}, "B": [{"Amount": 2}, {"Amount": 3}], "Amount": 4})", "x.json");
    EXPECT_EQ(doc["B"][1]["Amount"], 3);
    EXPECT_EQ(doc["Amount"], 4);
}

}  // namespace
}  // namespace chainfall::platform
