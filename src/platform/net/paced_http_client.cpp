#include "platform/net/paced_http_client.h"

#include <chrono>
#include <thread>
#include <utility>

namespace chainfall::platform {
namespace {

constexpr std::chrono::milliseconds PollInterval{2};
// Past the request's own limit the inner client has answered; this only guards against one that
// never does.
constexpr std::chrono::seconds Grace{5};

}  // namespace

PacedHttpClient::PacedHttpClient(std::unique_ptr<HttpClient> inner, int frames)
    : inner(std::move(inner)), frames(frames) {}

void PacedHttpClient::Get(const HttpRequest& request, Callback done) {
    auto answer = std::make_shared<std::optional<HttpResponse>>();
    pending.push_back({frame + frames, request, std::move(done), answer});
    inner->Get(request, [answer](const HttpResponse& response) { *answer = response; });
}

void PacedHttpClient::WaitFor(Pending& item) {
    const auto giveUp = std::chrono::steady_clock::now() + item.Request.Timeout + Grace;
    while (!item.Answer->has_value()) {
        if (std::chrono::steady_clock::now() > giveUp) {
            HttpResponse silent;
            silent.Error = "no answer";
            *item.Answer = silent;
            return;
        }
        std::this_thread::sleep_for(PollInterval);
        inner->Update();
    }
}

void PacedHttpClient::Update() {
    ++frame;
    inner->Update();
    std::vector<Pending> due;
    for (auto it = pending.begin(); it != pending.end();) {
        if (it->Due > frame) {
            ++it;
            continue;
        }
        due.push_back(std::move(*it));
        it = pending.erase(it);
    }
    // In the order asked; callbacks may ask again, for a later frame.
    for (Pending& item : due) {
        WaitFor(item);
        if (item.Done) item.Done(**item.Answer);
    }
}

}  // namespace chainfall::platform
