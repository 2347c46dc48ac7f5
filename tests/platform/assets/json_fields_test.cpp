/*
 * Pins down the typed JSON readers: what they accept, when a fallback applies and the exact
 * wording of their errors. The Read functions look a key up in a record and take a fallback, while
 * the As functions convert a value already in hand and are given the field name for the message.
 * ErrorOf runs one read and turns its AssetError into text, so that tables of cases can compare
 * whole messages.
 */
#include "platform/assets/json_fields.h"

#include <gtest/gtest.h>

#include <functional>

namespace chainfall::platform {
namespace {

using nlohmann::json;
const std::string file = "Config/GameConfiguration.json";

// The fixed text for success lets a test expect a failure by inequality; exceptions of other types
// pass through and fail the test.
std::string ErrorOf(const std::function<void()>& read) {
    try {
        read();
    } catch (const AssetError& e) {
        return e.what();
    }
    return "(no error)";
}

TEST(JsonFieldsTest, OptionalFieldsFallBackOnlyWhenAbsent) {
    // Speed is stored as an integer on purpose: ReadFloat must take it as 2.0.
    const json record = {{"Moves", 20}, {"Hard", true}, {"Speed", 2}, {"Title", "Jam"}};
    EXPECT_EQ(ReadInt(record, "Moves", file, 0), 20);
    EXPECT_EQ(ReadInt(record, "Lives", file, 5), 5);
    EXPECT_TRUE(ReadBool(record, "Hard", file, false));
    EXPECT_FALSE(ReadBool(record, "Easy", file, false));
    EXPECT_FLOAT_EQ(ReadFloat(record, "Speed", file, 0.0f), 2.0f);
    EXPECT_FLOAT_EQ(ReadFloat(record, "Delay", file, 0.5f), 0.5f);
    EXPECT_EQ(ReadString(record, "Title", file), "Jam");
    EXPECT_EQ(ReadString(record, "Subtitle", file, "none"), "none");
}

TEST(JsonFieldsTest, WrongValuesNameTheFileFieldAndWhatWasExpected) {
    // Big is 2 to the power 32, which would become 0 if cut to 32 bits. Tiles becomes an array,
    // not a key and value, because its first element is not a string.
    const json record = {
        {"Moves", 2.5},      {"Big", 4294967296LL},          {"Hard", 1}, {"Speed", "fast"}, {"Title", 7},
        {"Tiles", {1, "x"}}, {"Long", std::string(100, 'a')}};
    struct Case {
        std::function<void()> read;
        std::string message;
    };
    // Long values are shortened in the message: the opening quote and 39 letters make 40
    // characters, followed by three dots and no closing quote.
    const Case cases[] = {
        {[&] { ReadInt(record, "Moves", file, 0); }, file + ": Moves: expected a 32-bit integer, got 2.5"},
        {[&] { ReadInt(record, "Big", file, 0); }, file + ": Big: expected a 32-bit integer, got 4294967296"},
        {[&] { ReadBool(record, "Hard", file, false); }, file + ": Hard: expected true or false, got 1"},
        {[&] { ReadFloat(record, "Speed", file, 0); }, file + ": Speed: expected a number, got \"fast\""},
        {[&] { ReadString(record, "Title", file); }, file + ": Title: expected a string, got 7"},
        {[&] { AsInt(record["Tiles"][1], file, Indexed("Tiles", 1)); },
         file + ": Tiles[1]: expected a 32-bit integer, got \"x\""},
        {[&] { AsArray(record["Title"], file, "Title"); }, file + ": Title: expected an array, got 7"},
        {[&] { AsInt(record["Long"], file, "Long"); },
         file + ": Long: expected a 32-bit integer, got \"" + std::string(39, 'a') + "..."},
        {[&] { Require(record, "Width", file); }, file + ": Width: missing"},
        {[&] { ReadInt(json::array(), "Width", file, 0); },
         file + ": (document): expected an object, got an array"},
    };
    for (const Case& c : cases) EXPECT_EQ(ErrorOf(c.read), c.message);
}

TEST(JsonFieldsTest, IntegersCoverTheWholeSignedRange) {
    // Both ends of the 32-bit range are accepted, and one below the minimum is refused. The float
    // limit is about 3.4e38, so 1e300 is refused as well.
    EXPECT_EQ(AsInt(json(-2147483648LL), file, "x"), -2147483648LL);
    EXPECT_EQ(AsInt(json(2147483647u), file, "x"), 2147483647);
    EXPECT_NE(ErrorOf([] { AsInt(json(-2147483649LL), file, "x"); }), "(no error)");
    EXPECT_NE(ErrorOf([] { AsFloat(json(1e300), file, "x"); }), "(no error)");
}

}  // namespace
}  // namespace chainfall::platform
