/*
 * Feeds JSON text to DataJson::Read and checks what comes out at three levels: the whole document
 * is refused with a reason, a single item is left out with a note, or a single member is replaced
 * or cleaned. Item() and Document() build the text, and tests write JSON by hand where they need
 * shapes these helpers cannot make. TitleText is also tested directly, as its limits concern the
 * shown text rather than the JSON.
 */
#include "screens/promo_document.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace chainfall {
namespace {

// The arguments are pasted in as raw JSON, so a string must bring its own quotes. That is what
// lets a test pass 42 or [] to give a member the wrong type.
std::string Item(const std::string& url, const std::string& title = "\"A game\"",
                 const std::string& icon = "\"https://cdn.example.com/a.png\"") {
    return "{\"id\": 1, \"url\": " + url + ", \"icon\": " + icon + ", \"title\": " + title + "}";
}

std::string Document(const std::vector<std::string>& items) {
    std::string text = "{\"datas\": [";
    for (size_t i = 0; i < items.size(); ++i) text += (i ? "," : "") + items[i];
    return text + "]}";
}

TEST(PromoDocumentTest, ReadsTheItemsInOrder) {
    std::string error;
    // The second item is written by hand to leave out the icon and to carry an unknown member with
    // nested values, which must not stop the read.
    const auto document = DataJson::Read(
        Document(
            {Item("\"https://games.example.com/one\"", "\"One\""),
             "{\"id\": 7, \"url\": \"http://b.example.org/x?y=1\", \"title\": \"Two\", \"extra\": [1, {}]}"}),
        error);
    ASSERT_TRUE(document) << error;
    ASSERT_EQ(document->datas.size(), 2u);
    EXPECT_EQ(document->datas[0].url, "https://games.example.com/one");
    EXPECT_EQ(document->datas[0].icon, "https://cdn.example.com/a.png");
    EXPECT_EQ(document->datas[0].title, "One");
    EXPECT_EQ(document->datas[1].id, 7);
    EXPECT_EQ(document->datas[1].icon, "");  // none given: the placeholder
}

TEST(PromoDocumentTest, TextsThatAreNoDocumentAreRefusedSayingWhy) {
    std::string deep = "{\"datas\": [";
    // The brackets are never closed, so this text is malformed as well as too deep. Expecting the
    // depth error shows that the limit stops the reader before it gets to the end of the text.
    for (int i = 0; i < 100000; ++i) deep += "[";
    // The explicit length 16 covers a complete 13-character document, a zero byte and the {}
    // behind it; without it the string would end at the zero byte and be a valid document. The
    // padded case is well-formed too, so only its size can refuse it: the padding alone is
    // MaxBytes long.
    const struct {
        std::string text;
        std::string errorHas;
    } cases[] = {
        {"", "malformed JSON"},
        {"<html><body>Sign in to the hotel Wi-Fi</body></html>", "malformed JSON"},
        {"{\"datas\": [", "malformed JSON"},
        {"{\"datas\": [{\"title\": \"\xff\xfe\"}]}", "malformed JSON"},  // not UTF-8
        {std::string("{\"datas\": []}\0{}", 16), "malformed JSON"},
        {"{\"datas\": [{\"id\": 1e400}]}", "malformed JSON"},
        {"[]", "no datas array"},
        {"{\"data\": []}", "no datas array"},
        {"{\"datas\": {\"0\": {}}}", "no datas array"},
        {"{\"datas\": [[[[[[[[[]]]]]]]]]}", "deeper than 8 levels"},
        {deep, "deeper than 8 levels"},
        {"{\"datas\": [], \"pad\": \"" + std::string(DataJson::MaxBytes, ' ') + "\"}",
         "larger than 262144 bytes"},
    };
    for (const auto& c : cases) {
        std::string error;
        // Messages show 60 bytes at most, because some cases are hundreds of thousands of bytes
        // long.
        EXPECT_FALSE(DataJson::Read(c.text, error)) << c.text.substr(0, 60);
        EXPECT_NE(error.find(c.errorHas), std::string::npos) << c.text.substr(0, 60) << ": " << error;
    }
    std::string error;
    EXPECT_TRUE(DataJson::Read("{\"datas\": [[[[[[]]]]]]}", error)) << error;  // 8 deep: still read
}

// Items a panel cannot show safely are left out, and the rest still shows.
TEST(PromoDocumentTest, ItemsWithoutASafeLinkOrWithMistypedMembersAreLeftOut) {
    // An icon of the wrong type drops its whole item, but an icon string with an unusable address
    // costs only the icon. A mistyped id costs nothing.
    const std::vector<std::string> items = {
        Item("\"javascript:alert(1)\""),
        Item("\"file:///etc/passwd\""),
        Item("\"-https://example.com\""),
        Item("\"--help\""),
        Item("\"https://\""),
        Item("\"https://example.com/a b\""),
        Item("\"intent://scan/#Intent;scheme=zxing;end\""),
        Item("42"),
        Item("\"https://example.com\"", "{\"text\": \"x\"}"),
        Item("\"https://example.com\"", "\"t\"", "[]"),
        "\"just text\"",
        "null",
        Item("\"https://ok.example.com\"", "\"Kept\"", "\"file:///etc/passwd\""),
        "{\"url\": \"https://ok.example.com/2\", \"id\": \"seven\"}",  // the id is not shown
    };
    std::string error;
    std::vector<std::string> skipped;
    const auto document = DataJson::Read(Document(items), error, &skipped);
    ASSERT_TRUE(document) << error;
    ASSERT_EQ(document->datas.size(), 2u);
    EXPECT_EQ(document->datas[0].title, "Kept");
    EXPECT_EQ(document->datas[0].icon, "");  // not http: shows the placeholder, never fetched
    // Each item left out gives one reason: 14 go in, 2 are kept, 12 are reported.
    EXPECT_EQ(skipped.size(), items.size() - 2);
    EXPECT_EQ(skipped.front(), "datas[0]: the link is not an http or https address");
}

TEST(PromoDocumentTest, AtMostFiftyItemsAreRead) {
    // Going over the limit shortens the list and does not refuse the document.
    std::vector<std::string> items(70, Item("\"https://example.com/game\""));
    std::string error;
    const auto document = DataJson::Read(Document(items), error);
    ASSERT_TRUE(document) << error;
    EXPECT_EQ(document->datas.size(), DataJson::MaxItems);
}

TEST(PromoDocumentTest, TitlesAreCleanedAndCut) {
    // Runs of blanks and control characters shrink to one space, and the ends are trimmed. Of an
    // escape sequence only the control byte goes, so [31m stays. A cut title ends in three dots
    // within 32 characters: 29 letters plus the dots, or, when the cut falls inside "title", back
    // to the end of "game".
    const struct {
        std::string raw, shown;
    } cases[] = {
        {"Garden Blast", "Garden Blast"},
        {"  Line\none\r\ttwo \x1b[31m  ", "Line one two [31m"},
        {"Caf\xc3\xa9 \xc2\x85 Crush", "Caf\xc3\xa9 Crush"},  // U+0085, a C1 control
        {std::string(40, 'x'), std::string(29, 'x') + "..."},
        {"A very long promoted game title indeed", "A very long promoted game..."},
        {"\xe2\x80\xa8", ""},  // a line separator alone
    };
    for (const auto& c : cases) EXPECT_EQ(DataJson::TitleText(c.raw), c.shown) << c.raw;
    const std::string wide(100, '\xe3');  // malformed UTF-8 reads as replacement characters
    // The limit counts characters but size() counts bytes, and a replacement character takes three
    // bytes in UTF-8.
    EXPECT_LE(DataJson::TitleText(wide).size(), DataJson::MaxTitleLength * 3);
}

}  // namespace
}  // namespace chainfall
