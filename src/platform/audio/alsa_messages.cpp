#include "platform/audio/alsa_messages.h"

#ifdef __linux__
#include <dlfcn.h>
#endif

namespace chainfall::platform {

#ifdef __linux__

namespace {

// ALSA's snd_lib_error_handler_t and snd_lib_error_set_handler.
using Handler = void (*)(const char* file, int line, const char* function, int error, const char* format,
                         ...);
using SetHandler = int (*)(Handler);

void IgnoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

// SDL loads ALSA at run time, and so does this: the game does not link it, and the handle is
// kept open for the whole run, as ALSA keeps the handler.
void SilenceAlsaMessages() {
    static const bool done = [] {
        void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
        if (!alsa) return false;
        auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
        return set && set(IgnoreAlsaMessage) == 0;
    }();
    (void)done;
}

#else

void SilenceAlsaMessages() {}

#endif

}  // namespace chainfall::platform
