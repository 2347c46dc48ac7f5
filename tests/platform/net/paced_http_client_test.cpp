/*
 * Checks that the paced client, wrapped around another client, hands over each answer a set number
 * of Update calls after its request. A fake client gives the exact frames, and a real one with a
 * slow server shows that the due frame waits.
 */
#include "platform/net/paced_http_client.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "local_http_server.h"
#include "platform/net/curl_http_client.h"
#include "platform/services/fake_http_client.h"

namespace chainfall::platform {
namespace {

using namespace std::chrono_literals;

TEST(PacedHttpClientTest, EachAnswerLandsTheSetNumberOfFramesAfterItsRequestInOrder) {
    auto fake = std::make_unique<FakeHttpClient>();
    fake->Responses["https://example.com/a"] = {true, 200, "a", "", "text/plain"};
    PacedHttpClient paced(std::move(fake), 3);
    std::vector<std::string> log;
    int frame = 0;
    auto record = [&](const std::string& name) {
        return [&, name](const HttpResponse& r) {
            log.push_back(name + "@" + std::to_string(frame) + ":" + r.Body);
        };
    };
    paced.Get({"https://example.com/a"}, [&](const HttpResponse& r) {
        record("a")(r);
        paced.Get({"https://example.com/a"}, record("again"));  // asked from a callback
    });
    paced.Get({"https://example.com/missing"}, record("missing"));
    for (frame = 1; frame <= 7; ++frame) {
        // With a pace of 3, "a" and "missing" are asked before frame 1 and land on 3. "later" is
        // asked ahead of the second Update, which counts, so it lands on 4. "again" is asked
        // during the third Update, which does not count, so it lands on 6.
        if (frame == 2) paced.Get({"https://example.com/a"}, record("later"));
        paced.Update();
    }
    const std::vector<std::string> expected = {"a@3:a", "missing@3:", "later@4:a", "again@6:a"};
    EXPECT_EQ(log, expected);
}

// A server slower than the pace is waited for, so the answer still lands on its frame.
TEST(PacedHttpClientTest, ASlowServerIsWaitedForOnTheDueFrame) {
    test_http::LocalHttpServer server;
    ASSERT_TRUE(server.Listening());
    test_http::HttpRoute slow = test_http::HttpRoute::Ok("{}", "application/json");
    slow.delay = 300ms;
    server.Serve("/slow.json", slow);
    PacedHttpClient paced(std::make_unique<CurlHttpClient>(), 2);
    int answeredAt = 0;
    paced.Get({server.Url("/slow.json")}, [&](const HttpResponse& r) {
        EXPECT_TRUE(r.Ok) << r.Error;
        answeredAt = 1;
    });
    paced.Update();
    EXPECT_EQ(answeredAt, 0);
    // The second Update is the due one, so it blocks until the delayed answer is there.
    paced.Update();
    EXPECT_EQ(answeredAt, 1);
}

}  // namespace
}  // namespace chainfall::platform
