/*
 * Queues each request and answers it at a later Update, so a callback does not run inside Get.
 */
#include "platform/services/fake_http_client.h"

#include "platform/services/http_url.h"

namespace chainfall::platform {
namespace {

HttpResponse Failure(int status, std::string error) {
    HttpResponse response;
    response.Status = status;
    response.Error = std::move(error);
    return response;
}

}  // namespace

void FakeHttpClient::Get(const HttpRequest& request, Callback done) {
    Requests.push_back(request);
    pending.emplace_back(request, std::move(done));
}

void FakeHttpClient::Update() {
    auto finished = std::exchange(pending, {});  // callbacks may start new requests
    for (auto& [request, done] : finished) {
        HttpResponse response;
        // Checked before the lookup, so an entry in Responses for a refused URL has no effect.
        if (!IsHttpUrl(request.Url)) {
            response = Failure(0, "only http and https URLs are fetched");
        } else if (auto it = Responses.find(request.Url); it != Responses.end()) {
            response = it->second;
        } else {
            response = Failure(404, "not found");
        }
        // A body of exactly MaxBytes passes. One byte more drops the body but keeps the status, so
        // a failure can carry 200.
        if (request.MaxBytes < response.Body.size())
            response = Failure(response.Status, "response too large");
        if (done) done(response);
    }
}

}  // namespace chainfall::platform
