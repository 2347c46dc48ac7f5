/*
 * Runs a loopback HTTP server whose answers a test scripts path by path. One thread accepts
 * connections and starts a thread for each, which reads the request, records its path, copies the
 * matching route and plays it out. The mutex guards the routes, the request log, the hang-up count
 * and the connection threads, and the condition variable wakes tests waiting on the log or the
 * count. A pipe ends the blocking polls at shutdown. Check Listening before using Url, since a
 * failed setup leaves the port at 0.
 */
#pragma once

// A small HTTP/1.1 server on 127.0.0.1 for tests: it listens on a port the system picks, answers
// each path from a table of routes, and serves the ways a real server goes wrong (slow, endless,
// stalled, redirecting, mislabelled). Each connection is one request, answered and closed.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace chainfall::test_http {

struct HttpRoute {
    enum class Kind {
        Answer,   // status, headers and body, then close
        Endless,  // a 200 without a length, then bytes until the client hangs up
        Stall,    // accepts, reads the request and says nothing until the client hangs up
    };
    Kind kind = Kind::Answer;
    int status = 200;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    std::chrono::milliseconds delay{0};  // before the answer starts
    // Counts only for Answer. When false, the client can tell the end of the body only from the
    // connection closing.
    bool sendLength = true;

    static HttpRoute Ok(std::string body, std::string type) {
        HttpRoute route;
        route.body = std::move(body);
        route.headers = {{"Content-Type", std::move(type)}};
        return route;
    }
    static HttpRoute Redirect(std::string location, int status = 302) {
        HttpRoute route;
        route.status = status;
        route.headers = {{"Location", std::move(location)}};
        return route;
    }
    static HttpRoute Of(Kind kind) {
        HttpRoute route;
        route.kind = kind;
        route.headers = {{"Content-Type", "application/octet-stream"}};
        return route;
    }
};

class LocalHttpServer {
public:
    LocalHttpServer() {
        listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system choose a free port, which getsockname then reads back.
        address.sin_port = 0;
        socklen_t length = sizeof address;
        if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(listener, 64) != 0 ||
            ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0 || ::pipe(wake) != 0)
            return;
        port = ntohs(address.sin_port);
        // Started last, once the socket and the pipe exist. After a failure above there is no
        // thread, and the destructor copes with that through joinable and the -1 descriptors.
        acceptor = std::thread([this] { AcceptLoop(); });
    }

    // The order matters. The acceptor is joined first so that no connection is added later, then
    // the handlers, and the descriptors are closed only when no thread can still poll them. The
    // wake byte is never read, so it stays visible to every poll.
    ~LocalHttpServer() {
        stopping = true;
        if (wake[1] >= 0) (void)!::write(wake[1], "x", 1);
        if (acceptor.joinable()) acceptor.join();
        std::vector<std::thread> running;
        {
            // The threads are moved out under the lock and joined without it, because a handler
            // may need the mutex to finish.
            std::lock_guard lock(mutex);
            running = std::move(connections);
        }
        for (std::thread& t : running) t.join();
        for (int fd : {listener, wake[0], wake[1]})
            if (fd >= 0) ::close(fd);
    }

    bool Listening() const { return port != 0; }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }
    void Serve(const std::string& path, HttpRoute route) {
        // A request already being handled keeps its own copy of the old route.
        std::lock_guard lock(mutex);
        routes[path] = std::move(route);
    }

    // The paths asked for, in the order the requests arrived.
    std::vector<std::string> Requests() {
        std::lock_guard lock(mutex);
        return requests;
    }
    // Waits until `count` requests for `path` have arrived, or `limit` has passed.
    bool WaitForRequests(const std::string& path, size_t count,
                         std::chrono::milliseconds limit = std::chrono::seconds(20)) {
        // Counts from the server's start, so waiting for a second request to the same path needs a
        // count of 2. A request is logged before its delay and answer, so this can return while
        // the client is still waiting.
        std::unique_lock lock(mutex);
        return changed.wait_for(
            lock, limit, [&] { return size_t(std::count(requests.begin(), requests.end(), path)) >= count; });
    }
    // Waits until the clients of `count` endless or stalled answers have hung up.
    bool WaitForHangUps(size_t count, std::chrono::milliseconds limit = std::chrono::seconds(20)) {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, limit, [&] { return hangUps >= count; });
    }

private:
    void AcceptLoop() {
        while (!stopping) {
            pollfd fds[2] = {{listener, POLLIN, 0}, {wake[0], POLLIN, 0}};
            if (::poll(fds, 2, -1) < 0 || (fds[1].revents & POLLIN)) return;
            const int client = ::accept(listener, nullptr, nullptr);
            if (client < 0) continue;
            std::lock_guard lock(mutex);
            connections.emplace_back([this, client] {
                Handle(client);
                ::close(client);
            });
        }
    }

    // False when the server stops or the client hangs up before `timeoutMs`.
    bool WaitReadable(int client, int timeoutMs) {
        // poll returns 0 when the time runs out, which gives false. A close by the peer also sets
        // POLLIN, so it gives true and then shows up as recv returning 0.
        pollfd fds[2] = {{client, POLLIN, 0}, {wake[0], POLLIN, 0}};
        return ::poll(fds, 2, timeoutMs) > 0 && !(fds[1].revents & POLLIN) && (fds[0].revents & POLLIN);
    }

    std::string ReadPath(int client) {
        std::string head;
        char buffer[1024];
        // A request can arrive in pieces, so reading goes on to the blank line that ends the
        // headers, or to about 64 KiB. The 10 seconds apply to each wait, not to the whole
        // request.
        while (head.find("\r\n\r\n") == std::string::npos && head.size() < 65536) {
            if (!WaitReadable(client, 10000)) return {};
            const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            if (n <= 0) return {};
            head.append(buffer, size_t(n));
        }
        // For "GET /a HTTP/1.1" the first space is at 3, so start is 4, end is 6 and the path is
        // "/a". With no space, npos + 1 wraps to 0, hence the test for start == 0.
        const size_t start = head.find(' ') + 1, end = head.find(' ', start);
        return start == 0 || end == std::string::npos ? std::string() : head.substr(start, end - start);
    }

    // True when the client hung up, false when the server stops first.
    bool WaitForHangUp(int client) {
        while (true) {
            pollfd fds[2] = {{client, POLLIN, 0}, {wake[0], POLLIN, 0}};
            if (::poll(fds, 2, -1) < 0 || (fds[1].revents & POLLIN)) return false;
            char byte;
            // Bytes the client still sends are read and dropped; left unread, they would make poll
            // return at once each time.
            if (fds[0].revents && ::recv(client, &byte, 1, 0) <= 0) return true;
        }
    }

    bool Send(int client, const std::string& bytes) {
        size_t sent = 0;
        while (sent < bytes.size()) {
            // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a write to a
            // closed connection into an error; otherwise SIGPIPE would by default end the test
            // process.
            const ssize_t n = ::send(client, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return false;
            sent += size_t(n);
        }
        return true;
    }

    void Handle(int client) {
        const std::string path = ReadPath(client);
        // An unknown path keeps this default and gets an empty 404. The route is copied so that
        // the lock is not held during the delay or the sending.
        HttpRoute route;
        route.status = 404;
        {
            std::lock_guard lock(mutex);
            requests.push_back(path);
            if (auto found = routes.find(path); found != routes.end()) route = found->second;
        }
        changed.notify_all();
        // The delay is a wait on the client, so it ends early if the client closes or sends more.
        // The request is then dropped without an answer and does not count as a hang-up.
        if (route.delay.count() > 0 && WaitReadable(client, int(route.delay.count()))) return;
        if (stopping) return;
        std::string head = "HTTP/1.1 " + std::to_string(route.status) + " Status\r\nConnection: close\r\n";
        for (const auto& [name, value] : route.headers) head += name + ": " + value + "\r\n";
        if (route.kind == HttpRoute::Kind::Answer && route.sendLength)
            head += "Content-Length: " + std::to_string(route.body.size()) + "\r\n";
        head += "\r\n";
        switch (route.kind) {
            case HttpRoute::Kind::Answer:
                Send(client, head + route.body);
                return;
            case HttpRoute::Kind::Endless: {
                const std::string chunk(16384, 'x');
                if (!Send(client, head)) break;
                while (!stopping && Send(client, chunk)) {
                }
                break;
            }
            case HttpRoute::Kind::Stall:
                if (!WaitForHangUp(client)) return;
                break;
        }
        // Shutdown also ends the endless loop, and that must not count as a client hanging up.
        if (stopping) return;
        {
            std::lock_guard lock(mutex);
            ++hangUps;
        }
        changed.notify_all();
    }

    int listener = -1;
    int wake[2] = {-1, -1};
    int port = 0;
    // Atomic because the acceptor and the handlers read it without taking the mutex.
    std::atomic<bool> stopping{false};
    std::thread acceptor;
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::thread> connections;
    std::map<std::string, HttpRoute> routes;
    std::vector<std::string> requests;
    size_t hangUps = 0;
};

}  // namespace chainfall::test_http
