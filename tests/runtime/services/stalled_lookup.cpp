// Name lookups of "*.stalled.test" hang, as when a DNS answer is lost; every
// other name goes on to the C library. Defined in the test program, this
// getaddrinfo is the one libcurl's lookup thread calls.
#include <dlfcn.h>
#include <netdb.h>

#include <chrono>
#include <string_view>
#include <thread>

#include "runtime/services/stalled_lookup.h"

extern "C" int getaddrinfo(const char* __restrict node, const char* __restrict service,
                           const struct addrinfo* __restrict hints, struct addrinfo** __restrict result) {
    using Lookup = int (*)(const char*, const char*, const struct addrinfo*, struct addrinfo**);
    static const auto next = reinterpret_cast<Lookup>(dlsym(RTLD_NEXT, "getaddrinfo"));
    if (node && std::string_view(node).ends_with(".stalled.test")) {
        std::this_thread::sleep_for(std::chrono::milliseconds(rt::test::kStalledLookupMs));
        return EAI_AGAIN;
    }
    return next(node, service, hints, result);
}
