#include "runtime/services/alsa_messages.h"

#include <dlfcn.h>

namespace rt {
namespace {

extern "C" void ignoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
using SetErrorHandler = int (*)(ErrorHandler);

}  // namespace

void silenceAlsaMessages() {
    // SDL opens the same library by its soname later, and this handle keeps it loaded with the
    // handler in place for the rest of the run.
    static void* const library = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
    if (!library) return;
    if (auto set = reinterpret_cast<SetErrorHandler>(dlsym(library, "snd_lib_error_set_handler")))
        set(ignoreAlsaMessage);
}

}  // namespace rt
