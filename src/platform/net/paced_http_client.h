#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/services/http_client.h"

namespace chainfall::platform {

// Hands each answer over exactly `frames` Update() calls after its request, whenever the network
// really answered: a faster answer is held back, a slower one is waited for (up to the request's
// own time limit). Runs that replay a script frame by frame then see the same answers on the
// same frames, however fast the server is.
class PacedHttpClient final : public HttpClient {
public:
    PacedHttpClient(std::unique_ptr<HttpClient> inner, int frames);

    void Get(const HttpRequest& request, Callback done) override;
    void Update() override;

private:
    struct Pending {
        long Due = 0;
        HttpRequest Request;
        Callback Done;
        std::shared_ptr<std::optional<HttpResponse>> Answer;
    };

    void WaitFor(Pending& pending);

    std::unique_ptr<HttpClient> inner;
    int frames;
    long frame = 0;
    std::vector<Pending> pending;
};

}  // namespace chainfall::platform
