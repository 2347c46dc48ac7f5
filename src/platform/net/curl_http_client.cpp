// One worker thread drives a curl multi handle: it takes new requests from a queue, runs at most
// MaxParallel transfers, and puts finished answers on a second queue that Update() empties on the
// main thread. curl_multi_wakeup interrupts its wait, so a new request starts at once and a
// closing game does not wait for a slow server.
#include "platform/net/curl_http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <deque>
#include <list>
#include <mutex>

#include "platform/runtime/guard.h"
#include "platform/services/http_url.h"

namespace chainfall::platform {
namespace {

// The longest the worker sleeps with nothing to do; socket activity or a wakeup ends the wait
// sooner.
constexpr int PollMilliseconds = 1000;

// One running request. curl keeps raw pointers to this object and its ErrorText, so it must not
// move or die before its easy handle is cleaned up.
struct Transfer {
    uint64_t Id = 0;
    HttpRequest Request;
    CURL* Easy = nullptr;
    std::string Body;
    bool TooLarge = false;
    char ErrorText[CURL_ERROR_SIZE] = {};
};

// The cap is enforced here, byte by byte: a server that sends no length, or lies about it, is
// cut off as soon as it passes the cap.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    // An exact fit passes: with a cap of 10 and 8 bytes held, 2 more are taken and 3 abort the
    // transfer.
    if (transfer.Body.size() + bytes > transfer.Request.MaxBytes) {
        transfer.TooLarge = true;
        return 0;  // any other count than `bytes` aborts the transfer
    }
    transfer.Body.append(data, bytes);
    return bytes;
}

// The first address and redirect targets have separate options, so both are set; otherwise a
// redirect would follow curl's own default list. Newer libcurl takes the names as a string and
// deprecates the bit masks.
void RestrictToHttp(CURL* easy) {
#if LIBCURL_VERSION_NUM >= 0x075500
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
#else
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS, long(CURLPROTO_HTTP | CURLPROTO_HTTPS));
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS, long(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
}

// Expects transfer.Request to be filled in already. Returns null when curl cannot make a handle;
// otherwise the caller owns the handle and must clean it up.
CURL* MakeEasy(Transfer& transfer) {
    CURL* easy = curl_easy_init();
    if (!easy) return nullptr;
    const HttpRequest& request = transfer.Request;
    curl_easy_setopt(easy, CURLOPT_URL, request.Url.c_str());
    RestrictToHttp(easy);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, CurlHttpClient::MaxRedirects);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, long(request.ConnectTimeout.count()));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, long(request.Timeout.count()));
    // Stops a transfer early when the announced length is above the cap; OnBody covers answers
    // that announce none.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(request.MaxBytes));
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);  // signals are process-wide; we are a thread
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "Chainfall/1");
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.ErrorText);
    // Lets Collect get from a finished easy handle back to its Transfer.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, &transfer);
    return easy;
}

// "Image/PNG; charset=x" -> "image/png".
std::string MediaType(const char* header) {
    // curl gives null when the answer had no Content-Type.
    if (!header) return {};
    std::string type(header);
    type = type.substr(0, type.find(';'));
    type.erase(std::remove_if(type.begin(), type.end(), [](unsigned char c) { return std::isspace(c); }),
               type.end());
    std::transform(type.begin(), type.end(), type.begin(), [](unsigned char c) { return std::tolower(c); });
    return type;
}

// Must run before the easy handle is cleaned up, because the content type string belongs to the
// handle. Status and type are filled in for failures too, but the body is passed on only with a
// 2xx status; status stays 0 when no HTTP answer came.
HttpResponse Finish(Transfer& transfer, CURLcode result) {
    HttpResponse response;
    long status = 0;
    curl_easy_getinfo(transfer.Easy, CURLINFO_RESPONSE_CODE, &status);
    char* type = nullptr;
    curl_easy_getinfo(transfer.Easy, CURLINFO_CONTENT_TYPE, &type);
    response.Status = int(status);
    response.ContentType = MediaType(type);
    const std::string limit = std::to_string(transfer.Request.MaxBytes);
    // Tested first: an abort from OnBody reaches us as a plain write error, whose text would hide
    // the real reason.
    if (transfer.TooLarge || result == CURLE_FILESIZE_EXCEEDED) {
        response.Error = "the answer is larger than " + limit + " bytes";
    } else if (result != CURLE_OK) {
        // ErrorText holds the detailed message if curl wrote one; the generic text for the code is
        // the fallback.
        response.Error = transfer.ErrorText[0] ? transfer.ErrorText : curl_easy_strerror(result);
    } else if (status < 200 || status > 299) {
        response.Error = "HTTP status " + std::to_string(status);
    } else {
        response.Ok = true;
        response.Body = std::move(transfer.Body);
    }
    return response;
}

// Global setup is process-wide, so several clients share this one call.
void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

// State shared by the main thread and the worker. The mutex guards incoming, finished and
// stopping. The multi handle is used by the worker while it runs; the main thread only calls
// curl_multi_wakeup on it, which curl allows from another thread.
struct CurlHttpClient::Shared {
    std::mutex mutex;
    std::deque<std::pair<uint64_t, HttpRequest>> incoming;
    std::vector<std::pair<uint64_t, HttpResponse>> finished;
    bool stopping = false;
    CURLM* multi = nullptr;
    std::list<Transfer> active;  // worker only; list: transfers are pointed to by their handles

    void Run();
    bool StartWaiting();
    void Collect();
    void AbortAll();
};

// False once the client is closing.
bool CurlHttpClient::Shared::StartWaiting() {
    std::vector<std::pair<uint64_t, HttpRequest>> starting;
    {
        std::lock_guard lock(mutex);
        if (stopping) return false;
        // Counts those just taken as well: with 3 active, one request is taken and the rest stay
        // queued in order.
        while (!incoming.empty() && int(active.size() + starting.size()) < MaxParallel) {
            starting.push_back(std::move(incoming.front()));
            incoming.pop_front();
        }
    }
    for (auto& [id, request] : starting) {
        // Placed in the list before MakeEasy, so the pointers given to curl are to its final
        // address.
        Transfer& transfer = active.emplace_back();
        transfer.Id = id;
        transfer.Request = std::move(request);
        transfer.Easy = MakeEasy(transfer);
        if (transfer.Easy && curl_multi_add_handle(multi, transfer.Easy) == CURLM_OK) continue;
        HttpResponse failed;
        // A request that cannot start still gets an answer, so its callback is not left waiting.
        failed.Error = "cannot start the request";
        if (transfer.Easy) curl_easy_cleanup(transfer.Easy);
        std::lock_guard lock(mutex);
        finished.emplace_back(id, std::move(failed));
        active.pop_back();
    }
    return true;
}

void CurlHttpClient::Shared::Collect() {
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        Transfer* transfer = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        // The result is read before the handle is removed, since removal invalidates the message.
        HttpResponse response = Finish(*transfer, message->data.result);
        curl_multi_remove_handle(multi, transfer->Easy);
        curl_easy_cleanup(transfer->Easy);
        {
            std::lock_guard lock(mutex);
            finished.emplace_back(transfer->Id, std::move(response));
        }
        // Comes last, as it destroys the Transfer; matching by address removes exactly this one.
        active.remove_if([transfer](const Transfer& t) { return &t == transfer; });
    }
}

// Queues no answers: the client is closing and nobody will collect them.
void CurlHttpClient::Shared::AbortAll() {
    for (Transfer& transfer : active) {
        curl_multi_remove_handle(multi, transfer.Easy);
        curl_easy_cleanup(transfer.Easy);
    }
    active.clear();
}

void CurlHttpClient::Shared::Run() {
    while (StartWaiting()) {
        int running = 0;
        curl_multi_perform(multi, &running);
        Collect();
        // A wakeup sent before this call is remembered and makes it return at once, so a request
        // queued since StartWaiting is not slept through.
        curl_multi_poll(multi, nullptr, 0, PollMilliseconds, nullptr);
    }
    AbortAll();
}

CurlHttpClient::CurlHttpClient() : shared(std::make_unique<Shared>()) {
    InitCurlOnce();
    shared->multi = curl_multi_init();
    // Started only once the multi handle exists. Without one there is no worker, and Get refuses
    // each request.
    if (shared->multi) worker = std::thread([s = shared.get()] { s->Run(); });
}

CurlHttpClient::~CurlHttpClient() {
    {
        std::lock_guard lock(shared->mutex);
        // Set before the wakeup, so the woken worker sees it in StartWaiting. The join must come
        // before the multi handle is cleaned up, because AbortAll still uses it.
        shared->stopping = true;
    }
    if (shared->multi) curl_multi_wakeup(shared->multi);
    if (worker.joinable()) worker.join();
    if (shared->multi) curl_multi_cleanup(shared->multi);
}

void CurlHttpClient::Get(const HttpRequest& request, Callback done) {
    const uint64_t id = nextId++;
    callbacks.emplace(id, std::move(done));
    if (!IsHttpUrl(request.Url) || !shared->multi) {
        HttpResponse response;
        response.Error = shared->multi ? "only http and https addresses are fetched" : "no HTTP client";
        // Even a refusal waits for Update, so a callback never runs inside Get. Only Get and
        // Update touch this list, hence no lock.
        refused.emplace_back(id, std::move(response));
        return;
    }
    {
        std::lock_guard lock(shared->mutex);
        shared->incoming.emplace_back(id, request);
    }
    curl_multi_wakeup(shared->multi);
}

void CurlHttpClient::Update() {
    // Taken out whole: a request refused during a callback below lands in the fresh list and is
    // answered by the next Update.
    auto answers = std::exchange(refused, {});
    {
        std::lock_guard lock(shared->mutex);
        for (auto& answer : shared->finished) answers.push_back(std::move(answer));
        shared->finished.clear();
    }
    // Callbacks may ask for more: the map can change under the loop.
    for (auto& answer : answers) {
        auto found = callbacks.find(answer.first);
        if (found == callbacks.end()) continue;
        // Moved out and erased before the call, so a callback that adds requests cannot disturb
        // its own entry and runs at most once.
        Callback done = std::move(found->second);
        callbacks.erase(found);
        const HttpResponse& response = answer.second;
        if (done) Guard("http answer for " + std::to_string(answer.first), [&] { done(response); });
    }
}

}  // namespace chainfall::platform
