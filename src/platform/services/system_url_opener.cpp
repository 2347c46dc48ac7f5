/*
 * Checks that a URL is http or https, then starts xdg-open with it as a separate process and
 * returns without waiting for it to end.
 */
#include "platform/services/system_url_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <thread>

#include "platform/services/http_url.h"
#include "platform/services/log.h"

extern char** environ;

namespace chainfall::platform {

bool SystemUrlOpener::Open(const std::string& url) {
    if (!IsHttpUrl(url)) {
        Log::Warning("url opener: refused \"" + url + "\" (only http and https are opened)");
        return false;
    }
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns the error number itself instead of setting errno.
    if (const int rc = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv, environ); rc != 0) {
        Log::Error("url opener: cannot start xdg-open: " + std::string(std::strerror(rc)));
        return false;
    }
    // Reaped off the main thread: xdg-open may wait for the browser, and the frame must not.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    // Only the start is known here, not whether a page opened.
    return true;
}

}  // namespace chainfall::platform
