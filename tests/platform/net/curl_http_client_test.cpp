/*
 * Runs the curl client against a small server in the test itself, which answers each path with a
 * scripted route. Get only hands over a request, transfers go on by themselves, and the callbacks
 * run inside Update, so a test must keep calling Update to see an answer. The cases cover plain
 * answers, servers that misbehave, refused addresses, more requests than run at once, and a client
 * destroyed while transfers are open.
 */
#include "platform/net/curl_http_client.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "local_http_server.h"

namespace chainfall::platform {
namespace {

using test_http::HttpRoute;
using test_http::LocalHttpServer;
using namespace std::chrono_literals;

// This is 262144 bytes, the number spelled out in the expected error texts below, so the two must
// change together.
constexpr size_t Cap = 256 * 1024;

// Runs the client's frames until the answer arrives (or a long wait for one that never does).
HttpResponse Fetch(HttpClient& client, HttpRequest request) {
    std::optional<HttpResponse> answer;
    client.Get(request, [&](const HttpResponse& response) { answer = response; });
    // Up to 30000 turns of at least 1 ms give a silent client 30 seconds or more. After that the
    // made-up answer with status -1 fails the test instead of hanging it.
    for (int i = 0; i < 30000 && !answer; ++i) {
        std::this_thread::sleep_for(1ms);
        client.Update();
    }
    return answer.value_or(HttpResponse{false, -1, "", "no answer at all", ""});
}

class CurlHttpClientTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running without a server.
    void SetUp() override { ASSERT_TRUE(server.Listening()); }

    HttpRequest Request(const std::string& path) {
        HttpRequest request{server.Url(path)};
        request.MaxBytes = Cap;
        return request;
    }

    LocalHttpServer server;  // made first, gone last: the client hangs up on it
};

TEST_F(CurlHttpClientTest, AnswersCarryTheBodyStatusAndMediaType) {
    // The type is served in mixed case with a charset, and is expected back in lower case without
    // the parameter.
    server.Serve("/promo.json", HttpRoute::Ok("{\"datas\": []}", "Application/JSON; charset=utf-8"));
    CurlHttpClient client;
    const HttpResponse ok = Fetch(client, Request("/promo.json"));
    EXPECT_TRUE(ok.Ok) << ok.Error;
    EXPECT_EQ(ok.Status, 200);
    EXPECT_EQ(ok.Body, "{\"datas\": []}");
    EXPECT_EQ(ok.ContentType, "application/json");

    // No route has this path. The status still comes through, but the answer is not Ok and its
    // body is empty.
    const HttpResponse missing = Fetch(client, Request("/missing.json"));
    EXPECT_FALSE(missing.Ok);
    EXPECT_EQ(missing.Status, 404);
    EXPECT_TRUE(missing.Body.empty());
}

// What a server we do not control can do, and what the game gets: never a body it should not.
TEST_F(CurlHttpClientTest, ServersThatGoWrongGiveAFailureNamingWhy) {
    server.Serve("/doc", HttpRoute::Ok("{}", "application/json"));
    // From /hop1 the way to /doc takes three redirects: /hop2, /hop3, /doc. Starting at /hop0
    // makes it four, one over the limit.
    server.Serve("/hop1", HttpRoute::Redirect("/hop2"));
    server.Serve("/hop2", HttpRoute::Redirect(server.Url("/hop3"), 301));
    server.Serve("/hop3", HttpRoute::Redirect("/doc", 307));
    server.Serve("/hop0", HttpRoute::Redirect("/hop1"));
    server.Serve("/to-file", HttpRoute::Redirect("file:///etc/passwd"));
    server.Serve("/to-ftp", HttpRoute::Redirect("ftp://127.0.0.1/pub"));
    server.Serve("/loop", HttpRoute::Redirect("/loop"));
    // One byte over the cap. With a length header the size is known beforehand, without one it
    // shows only as the bytes come in. The route of exactly Cap bytes checks that the limit itself
    // is allowed.
    HttpRoute big = HttpRoute::Ok(std::string(Cap + 1, 'x'), "application/json");
    server.Serve("/big-with-length", big);
    big.sendLength = false;
    server.Serve("/big-without-length", big);
    server.Serve("/just-fits", HttpRoute::Ok(std::string(Cap, 'x'), "application/json"));
    server.Serve("/endless", HttpRoute::Of(HttpRoute::Kind::Endless));
    HttpRoute slow = HttpRoute::Ok("{}", "application/json");
    // Well past the 1500 ms timeout the requests below are given.
    slow.delay = 5s;
    server.Serve("/slow", slow);
    server.Serve("/server-error", [] {
        HttpRoute route = HttpRoute::Ok("<html>oops</html>", "text/html");
        route.status = 500;
        return route;
    }());

    struct Case {
        std::string path;
        bool ok;
        // A piece of the expected error. "edirect" and "imed out" lack their first letter so that
        // either case matches, and an empty piece matches any text.
        std::string errorHas;
    };
    const Case cases[] = {
        {"/hop1", true, ""},  // three redirects, relative and absolute: the limit, still followed
        {"/hop0", false, "edirect"},
        {"/loop", false, "edirect"},
        {"/to-file", false, "file"},
        {"/to-ftp", false, "ftp"},
        {"/just-fits", true, ""},
        {"/big-with-length", false, "larger than 262144 bytes"},
        {"/big-without-length", false, "larger than 262144 bytes"},
        {"/endless", false, "larger than 262144 bytes"},
        {"/slow", false, "imed out"},
        {"/server-error", false, "HTTP status 500"},
    };
    // One client serves all the cases, so a failed fetch must not spoil the next one.
    CurlHttpClient client;
    for (const Case& c : cases) {
        HttpRequest request = Request(c.path);
        request.Timeout = 1500ms;
        const HttpResponse answer = Fetch(client, request);
        EXPECT_EQ(answer.Ok, c.ok) << c.path << ": " << answer.Error;
        EXPECT_NE(answer.Error.find(c.errorHas), std::string::npos) << c.path << ": " << answer.Error;
        if (!c.ok) {
            EXPECT_TRUE(answer.Body.empty()) << c.path;
        }
    }
    EXPECT_TRUE(server.WaitForHangUps(1));  // the endless answer was cut off, not read forever
}

TEST_F(CurlHttpClientTest, AddressesOtherThanHttpNeverReachTheNetworkAndAnswerAtTheNextUpdate) {
    CurlHttpClient client;
    std::vector<std::string> errors;
    for (const std::string url : {"file:///etc/passwd", "ftp://127.0.0.1/", "gopher://127.0.0.1/",
                                  "-http://127.0.0.1/", "javascript:alert(1)", ""})
        client.Get({url}, [&](const HttpResponse& r) { errors.push_back(r.Error); });
    // Even an address refused at once is not answered inside Get, so a caller need not expect its
    // callback before Get returns.
    EXPECT_TRUE(errors.empty());
    client.Update();
    ASSERT_EQ(errors.size(), 6u);
    for (const std::string& error : errors) EXPECT_EQ(error, "only http and https addresses are fetched");
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(CurlHttpClientTest, MoreRequestsThanRunAtOnceAreAllAnsweredInTurn) {
    server.Serve("/icon", HttpRoute::Ok("png", "image/png"));
    CurlHttpClient client;
    int answered = 0;
    // Enough to fill the parallel slots three times with one left over, so waiting requests must
    // be started as others finish.
    const int count = CurlHttpClient::MaxParallel * 3 + 1;
    for (int i = 0; i < count; ++i)
        client.Get(Request("/icon"), [&](const HttpResponse& r) { answered += r.Ok && r.Body == "png"; });
    for (int i = 0; i < 30000 && answered < count; ++i) {
        std::this_thread::sleep_for(1ms);
        client.Update();
    }
    EXPECT_EQ(answered, count);
}

// A game closed mid-fetch: the client goes at once (a transfer left to run its hour would hang
// this test), hangs up on the server and runs no callback.
TEST_F(CurlHttpClientTest, ClosingWithFetchesInFlightHangsUpAndRunsNoCallback) {
    server.Serve("/stall", HttpRoute::Of(HttpRoute::Kind::Stall));
    server.Serve("/endless", HttpRoute::Of(HttpRoute::Kind::Endless));
    server.Serve("/queued", HttpRoute::Ok("{}", "application/json"));
    // Declared outside the block because the callbacks refer to it and the client must be gone
    // before it is checked.
    int callbacks = 0;
    {
        CurlHttpClient client;
        for (const char* path : {"/stall", "/endless", "/stall", "/stall"}) {
            HttpRequest request = Request(path);
            // An hour and 2^40 bytes keep the client's own limits from ending a transfer, so only
            // its destruction can.
            request.Timeout = 1h;
            request.MaxBytes = size_t(1) << 40;
            client.Get(request, [&](const HttpResponse&) { ++callbacks; });
        }
        client.Get(Request("/queued"), [&](const HttpResponse&) { ++callbacks; });  // never started
        // Without these waits the client could close before all four requests had arrived, and the
        // server would count fewer than four hang-ups.
        ASSERT_TRUE(server.WaitForRequests("/stall", 3));
        ASSERT_TRUE(server.WaitForRequests("/endless", 1));
    }
    EXPECT_TRUE(server.WaitForHangUps(4));
    EXPECT_EQ(callbacks, 0);
}

}  // namespace
}  // namespace chainfall::platform
