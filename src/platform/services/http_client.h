#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>

namespace chainfall::platform {

struct HttpRequest {
    std::string Url;
    std::chrono::milliseconds Timeout{10000};  // the whole request, redirects included
    std::size_t MaxBytes = 8 * 1024 * 1024;    // a larger body fails the request
    std::chrono::milliseconds ConnectTimeout{5000};
};

struct HttpResponse {
    bool Ok = false;  // a 2xx status with the whole body within the limits
    int Status = 0;   // 0 when no answer arrived
    std::string Body;
    std::string Error;
    std::string ContentType;  // the media type in lower case, without parameters; empty when not given
};

// GET requests for remote content. Work may happen on a worker thread, but results are handed
// over only from Update() on the main thread. URLs that fail IsHttpUrl are refused.
class HttpClient {
public:
    using Callback = std::function<void(const HttpResponse&)>;

    virtual ~HttpClient() = default;

    virtual void Get(const HttpRequest& request, Callback done) = 0;
    // Runs the callbacks of finished requests; called once per frame.
    virtual void Update() = 0;
};

}  // namespace chainfall::platform
