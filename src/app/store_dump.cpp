#include "app/store_dump.h"

#include <ostream>

#if __has_include("runtime/services/store_json.h")
#include "runtime/services/store_json.h"
#define LIRABELLE_HAS_STORE_JSON 1
#endif

namespace app {

int dumpStore(const Options& options, std::ostream& out, std::ostream& err) {
#ifdef LIRABELLE_HAS_STORE_JSON
    return rt::dumpStoreJson(options.dataDir, options.dumpStore, out, err) ? 0 : 2;
#else
    (void)options;
    (void)out;
    err << "lirabelle: --dump-store is not available in this build\n";
    return 2;
#endif
}

}  // namespace app
