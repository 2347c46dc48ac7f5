/*
 * Checks which strings pass as web addresses and that the URL openers turn down others. The filter
 * takes http and https, in upper or lower case, with a host, and refuses spaces, control
 * characters and text in front of the scheme. Open returns false for a refused address, and the
 * fake records just the ones it accepted.
 */
#include <gtest/gtest.h>

#include "platform/services/fake_url_opener.h"
#include "platform/services/http_url.h"
#include "platform/services/system_url_opener.h"

namespace chainfall::platform {
namespace {

TEST(HttpUrlTest, OnlyHttpAndHttpsUrlsWithAHostPass) {
    const std::string accepted[] = {"http://example.com", "https://example.com/store?id=1&x=%20",
                                    "HTTPS://Example.com/a#b", "http://[::1]:8080/"};
    // The entry with an explicit length of 21 keeps its NUL and the x behind it. Built from the
    // literal alone, it would end at the NUL and become an acceptable address.
    const std::string refused[] = {"",
                                   "file:///etc/passwd",
                                   "javascript:alert(1)",
                                   "ftp://example.com",
                                   "mailto:player@example.com",
                                   "example.com",
                                   "http://",
                                   "https:///path",
                                   "http:/example.com",
                                   " http://example.com",
                                   "http://example.com/a b",
                                   "http://example.com/\n--help",
                                   std::string("http://example.com/\0x", 21),
                                   "-https://example.com"};
    for (const std::string& url : accepted) EXPECT_TRUE(IsHttpUrl(url)) << url;
    for (const std::string& url : refused) EXPECT_FALSE(IsHttpUrl(url)) << url;
}

TEST(UrlOpenerTest, RefusedUrlsAreNeverOpened) {
    FakeUrlOpener fake;
    EXPECT_FALSE(fake.Open("file:///etc/passwd"));
    EXPECT_TRUE(fake.Open("https://example.com/app"));
    EXPECT_EQ(fake.Opened, std::vector<std::string>{"https://example.com/app"});

    SystemUrlOpener system;  // refuses before starting anything
    // The real opener is given a refused address alone, since an accepted one would start
    // something outside the test.
    EXPECT_FALSE(system.Open("javascript:alert(1)"));
}

}  // namespace
}  // namespace chainfall::platform
