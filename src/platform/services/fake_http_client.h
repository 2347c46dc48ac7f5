#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/services/http_client.h"

namespace chainfall::platform {

// Answers requests from Responses (by URL) at the next Update(); an unknown URL fails with
// status 404, a refused one with status 0. Requests keeps every request made.
class FakeHttpClient final : public HttpClient {
public:
    std::map<std::string, HttpResponse> Responses;
    std::vector<HttpRequest> Requests;

    void Get(const HttpRequest& request, Callback done) override;
    void Update() override;

private:
    std::vector<std::pair<HttpRequest, Callback>> pending;
};

}  // namespace chainfall::platform
