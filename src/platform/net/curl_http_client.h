#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "platform/services/http_client.h"

namespace chainfall::platform {

// GET requests over libcurl on one worker thread, so a frame never waits on the network. Only
// http and https are spoken, also after a redirect; at most MaxRedirects are followed; each
// request has its connect and total time limits and its byte cap, checked as the bytes arrive.
// Answers are handed to their callbacks only from Update(). Destroying the client aborts what is
// in flight at once and runs no callback again.
class CurlHttpClient final : public HttpClient {
public:
    static constexpr long MaxRedirects = 3;
    static constexpr int MaxParallel = 4;  // transfers at once; the rest wait their turn

    CurlHttpClient();
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    void Get(const HttpRequest& request, Callback done) override;
    void Update() override;

    struct Shared;

private:
    std::unique_ptr<Shared> shared;
    std::thread worker;
    std::map<uint64_t, Callback> callbacks;  // main thread only
    std::vector<std::pair<uint64_t, HttpResponse>> refused;
    uint64_t nextId = 1;
};

}  // namespace chainfall::platform
