// The promotion panel on Home, as `chainfall sim` shows it, served by a local HTTP server.
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "art/game_graphics.h"
#include "common/local_http_server.h"
#include "platform/runtime/runtime.h"
#include "scenarios/scenario.h"
#include "tools/sim_promo.h"

namespace chainfall::test {
namespace {

using test_http::HttpRoute;
using test_http::LocalHttpServer;

// Write callback for the PNG encoder: `context` is the string that collects the bytes. It appends,
// so the result is whole however many pieces the encoder hands over.
void Append(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), size_t(size));
}

// A PNG of one colour.
std::string Png(int width, int height, uint32_t rgb) {
    // Four bytes a pixel: red, green, blue, alpha. The cast comes first so that the product is
    // computed in size_t and not in int.
    std::vector<uint8_t> pixels(size_t(width) * height * 4);
    for (size_t i = 0; i < pixels.size(); i += 4) {
        // The colour is packed as 0xRRGGBB: 0xE02020 gives 224, 32, 32. Alpha is set to 255, fully
        // opaque.
        pixels[i] = uint8_t(rgb >> 16), pixels[i + 1] = uint8_t(rgb >> 8), pixels[i + 2] = uint8_t(rgb);
        pixels[i + 3] = 255;
    }
    std::string bytes;
    // The last argument is the length of a row in bytes, 256 for a picture 64 pixels wide.
    stbi_write_png_to_func(Append, &bytes, width, height, 4, pixels.data(), width * 4);
    return bytes;
}

std::string ItemJson(const std::string& title, const std::string& link, const std::string& icon) {
    // The strings are pasted in without escaping, so a quote or backslash in one would break the
    // JSON. Every item carries the same id, so the tests tell items apart by title, link and
    // position.
    return "{\"id\": 1, \"title\": \"" + title + "\", \"url\": \"" + link + "\", \"icon\": \"" + icon + "\"}";
}

// Gives each test its own HTTP server with four picture routes: one that loads and three that must
// end as the placeholder. A test adds its document and then starts the sim on that address.
class PromoPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.Listening());
        server.Serve("/red.png", HttpRoute::Ok(Png(64, 64, 0xE02020), "image/png"));
        server.Serve("/wide.png", HttpRoute::Ok(Png(1100, 8, 0xE02020), "image/png"));
        // The path ends in .png, but the answer is a web page with a web page's type.
        server.Serve("/page.png", HttpRoute::Ok("<html>moved</html>", "text/html"));
        // Here the type claims PNG while the bytes begin with a GIF signature, so only a look at
        // the content can tell.
        server.Serve("/gif.png", HttpRoute::Ok("GIF89a\x01\x00\x01\x00\x00\x00\x00;", "image/png"));
    }

    // The document of `items`, served at /promo.json.
    std::string Serve(const std::vector<std::string>& items) {
        std::string text = "{\"datas\": [";
        // A comma goes before each item but the first, so an empty list still gives a valid
        // document.
        for (size_t i = 0; i < items.size(); ++i) text += (i ? ", " : "") + items[i];
        server.Serve("/promo.json", HttpRoute::Ok(text + "]}", "application/json"));
        return server.Url("/promo.json");
    }

    // An empty `promoUrl` stands for no address at all. The route has to be served before this
    // call, because Play runs the whole script before it returns.
    Outcome Home(const std::string& promoUrl, const std::string& script) {
        SimOptions options;
        options.start = "Home";
        options.promoUrl = promoUrl;
        return Play(options, script);
    }

    std::string Icon(const std::string& path) { return server.Url(path); }

    // As a member of the fixture it outlives the runner a test creates locally, so it is still
    // there while the sim shuts down.
    LocalHttpServer server;
};

// Picks the buttons with "promo" in their name, in the order of the dump. That takes in the page
// arrows as well as the cards.
std::vector<std::string> PromoButtons(const Json& dump) {
    std::vector<std::string> names;
    for (const std::string name : dump["buttons"])
        if (name.find("promo") != std::string::npos) names.push_back(name);
    return names;
}

TEST_F(PromoPanelTest, ItemsShowTheirPicturesOrThePlaceholderAndATapOpensTheLink) {
    // Six items are served and five are expected. The javascript link removes its item from the
    // list altogether, while a bad or missing picture only costs the item its icon. Plain http
    // links are kept.
    const std::string url = Serve({
        ItemJson("Garden Blast", "https://games.example.com/garden", Icon("/red.png")),
        ItemJson("Too Wide", "https://games.example.com/wide", Icon("/wide.png")),
        ItemJson("Scam", "javascript:alert(1)", Icon("/red.png")),
        ItemJson("Not A Picture", "https://games.example.com/page", Icon("/page.png")),
        ItemJson("Mislabelled", "https://games.example.com/gif", Icon("/gif.png")),
        ItemJson("Gone", "http://games.example.com/gone", Icon("/missing.png")),
    });
    // The first dump comes before any wait, to catch the pictures still loading. The tap comes
    // last, so the later checks see its effect alone.
    const Outcome run = Home(url, "dump\nwait 1\ndump\nbutton promo-1\ndump\n");
    ASSERT_EQ(run.status, SimOk) << run.err;
    ASSERT_EQ(run.dumps.size(), 3u);
    // Right after the launch the document is there and the pictures are on their way.
    EXPECT_EQ(run.dumps[0]["promo"]["shown"], true);
    for (const Json& item : run.dumps[0]["promo"]["items"]) EXPECT_EQ(item["icon"], "loading");
    const Json loaded = run.dumps[1];
    EXPECT_EQ(loaded["promo"]["shown"], true);
    const Json expected = Json::parse(R"([
        {"title": "Garden Blast", "url": "https://games.example.com/garden", "icon": "ok"},
        {"title": "Too Wide", "url": "https://games.example.com/wide", "icon": "placeholder"},
        {"title": "Not A Picture", "url": "https://games.example.com/page", "icon": "placeholder"},
        {"title": "Mislabelled", "url": "https://games.example.com/gif", "icon": "placeholder"},
        {"title": "Gone", "url": "http://games.example.com/gone", "icon": "placeholder"}])");
    EXPECT_EQ(loaded["promo"]["items"], expected);
    // A page holds four cards, so the fifth item shows only as the arrow to the next page.
    EXPECT_EQ(PromoButtons(loaded),
              (std::vector<std::string>{"promo-1", "promo-2", "promo-3", "promo-4", "next-promo-page"}));
    EXPECT_EQ(run.dumps[2]["opened"], Json::array({"https://games.example.com/garden"}));
    EXPECT_EQ(run.dumps[2]["sounds"], Json::array({"Button"}));
}

// Without an address, and whenever the document fails, Home looks as it always did.
TEST_F(PromoPanelTest, ThePanelStaysHiddenWithoutAnAddressOrAUsableDocument) {
    const std::string good = ItemJson("A", "https://a.example.com", Icon("/red.png"));
    // The item in this document is usable, so the content type alone must be enough to refuse it.
    server.Serve("/html", HttpRoute::Ok("{\"datas\": [" + good + "]}", "text/html"));
    // The same usable item, but the closing brackets are cut off, so a partly read document must
    // not show its first items.
    server.Serve("/broken", HttpRoute::Ok("{\"datas\": [" + good, "application/json"));
    server.Serve("/empty", HttpRoute::Ok("{\"datas\": []}", "application/json"));
    // The document itself is well formed. Its one item has a file link and is dropped, which
    // leaves nothing to show.
    server.Serve(
        "/no-safe-item",
        HttpRoute::Ok("{\"datas\": [" + ItemJson("A", "file:///etc/passwd", "") + "]}", "application/json"));
    server.Serve("/huge", HttpRoute::Ok("{\"datas\": [], \"x\": \"" + std::string(300000, 'x') + "\"}",
                                        "application/json"));
    server.Serve("/to-file", HttpRoute::Redirect("file:///etc/passwd"));
    server.Serve("/endless", HttpRoute::Of(HttpRoute::Kind::Endless));
    for (const std::string& url : {std::string(), server.Url("/missing"), server.Url("/html"),
                                   server.Url("/broken"), server.Url("/empty"), server.Url("/no-safe-item"),
                                   server.Url("/huge"), server.Url("/to-file"), server.Url("/endless")}) {
        const Outcome run = Home(url, "wait 1\ndump\n");
        // A failed document must not fail the run: the sim still finishes with an ordinary status.
        ASSERT_EQ(run.status, SimOk) << url << ": " << run.err;
        const Json promo = run.dumps.at(0)["promo"];
        EXPECT_EQ(promo["shown"], false) << url;
        EXPECT_EQ(promo["items"], Json::array()) << url;
        EXPECT_TRUE(PromoButtons(run.dumps[0]).empty()) << url;
    }
}

// Six items make two pages, four cards and then two. Card numbers run on across the pages, so the
// second page starts at promo-5, and an arrow is there only when a page lies in its direction.
TEST_F(PromoPanelTest, MoreThanFourItemsArePagedWithArrows) {
    std::vector<std::string> items;
    for (int i = 1; i <= 6; ++i)
        items.push_back(
            ItemJson("Game " + std::to_string(i), "https://example.com/" + std::to_string(i), ""));
    // promo-6 is pressed before turning back, while its card is on the page being shown.
    const Outcome run =
        Home(Serve(items),
             "wait 1\nbutton next-promo-page\ndump\nbutton promo-6\nbutton previous-promo-page\n"
             "dump\n");
    ASSERT_EQ(run.status, SimOk) << run.err;
    EXPECT_EQ(run.dumps[0]["promo"]["page"], 2);
    EXPECT_EQ(run.dumps[0]["promo"]["pages"], 2);
    EXPECT_EQ(PromoButtons(run.dumps[0]),
              (std::vector<std::string>{"promo-5", "promo-6", "previous-promo-page"}));
    EXPECT_EQ(run.dumps[1]["promo"]["page"], 1);
    EXPECT_EQ(run.dumps[1]["opened"], Json::array({"https://example.com/6"}));
    // The dump lists all six items even on page 1, where only four have cards.
    EXPECT_EQ(run.dumps[1]["promo"]["items"].size(), 6u);
}

TEST_F(PromoPanelTest, OnlyHomeHasThePanel) {
    const Outcome run =
        Home(Serve({ItemJson("A", "https://a.example.com", "")}), "wait 1\nbutton play\nwait 3\ndump\n");
    ASSERT_EQ(run.status, SimOk) << run.err;
    EXPECT_NE(run.dumps[0]["scene"], "Home");
    // Away from Home the entry is null, which differs from a hidden panel on Home, where `shown`
    // is false.
    EXPECT_TRUE(run.dumps[0]["promo"].is_null());
}

// The picture drawn on the card is the one served; a refused one draws the placeholder, never
// what a texture held before.
TEST_F(PromoPanelTest, TheCardsDrawTheServedPictureAndThePlaceholder) {
    // The runner is built by hand here, since drawing a frame needs its runtime, and Play returns
    // only the outcome of a script.
    SimOptions options;
    options.start = "Home";
    options.promoUrl = Serve({ItemJson("Red", "https://a.example.com", Icon("/red.png")),
                              ItemJson("Wide", "https://b.example.com", Icon("/wide.png"))});
    options.assetsRoot = CHAINFALL_SOURCE_ASSETS;
    options.graphics = true;
    SimRunner runner(options);
    std::ostringstream err;
    ASSERT_TRUE(runner.Start(err)) << err.str();
    // Lets the document and both pictures arrive before the frame is drawn.
    runner.Runtime().RunSeconds(1);
    platform::Bitmap frame;
    std::string error;
    GameGraphics* graphics = GameGraphics::Of(runner.Runtime());
    ASSERT_TRUE(graphics && graphics->DrawOffscreen(runner.Runtime(), frame, error)) << error;
    // Two cards centred on the plate (205 above the middle), pictures 36 above the cards' centres.
    const int y = 1920 / 2 - 205 - 36;
    const uint8_t* red = frame.At(540 - 111, y);
    // The served red is 224 and its green 32, so these limits leave some room for changes in
    // scaling and blending.
    EXPECT_GT(red[0], 200);
    EXPECT_LT(red[1], 60);
    const uint8_t* placeholder = frame.At(540 + 111, y - 45);  // the grey sky of the crossed-out frame
    // Grey means red and blue lie close together. The red picture, at 224 against 32, would miss
    // this by far.
    EXPECT_LT(std::abs(int(placeholder[0]) - int(placeholder[2])), 30);
    EXPECT_GT(placeholder[1], 120);
}

// Closed with the document answered and its pictures still on their way: the client hangs up,
// and no answer reaches the cards that have gone.
TEST_F(PromoPanelTest, ClosingWithPicturesInFlightHangsUpCleanly) {
    server.Serve("/stall.png", HttpRoute::Of(HttpRoute::Kind::Stall));
    SimOptions options;
    options.start = "Home";
    options.promoUrl = Serve({ItemJson("A", "https://a.example.com", Icon("/stall.png")),
                              ItemJson("B", "https://b.example.com", Icon("/stall.png"))});
    options.assetsRoot = CHAINFALL_SOURCE_ASSETS;
    // Held by pointer so that the test can destroy the sim at a chosen moment, with the server
    // still running.
    auto runner = std::make_unique<SimRunner>(options);
    std::ostringstream err;
    ASSERT_TRUE(runner->Start(err)) << err.str();
    // Steps only until the panel shows, so the pictures are still pending. The frame limit ends
    // the loop if the document never arrives, and the assertion after it then fails.
    for (int frame = 0; frame < SimRunner::HttpAnswerFrames && !SimPromo(runner->Runtime())["shown"]; ++frame)
        runner->Runtime().Step();
    ASSERT_EQ(SimPromo(runner->Runtime())["shown"], true);
    // Both cards ask for the same path, hence two requests. They must have reached the server
    // before the close, or there would be no two connections to hang up.
    ASSERT_TRUE(server.WaitForRequests("/stall.png", 2));
    runner.reset();
    EXPECT_TRUE(server.WaitForHangUps(2));
}

}  // namespace
}  // namespace chainfall::test
