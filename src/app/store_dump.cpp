/*
 * Has the runtime print the named store, adds a message for result codes 1 and 2, and returns the
 * code unchanged as the exit code.
 */
#include "app/store_dump.h"

#include <ostream>

#include "runtime/services/store_sqlite.h"

namespace app {

int dumpStore(const Options& options, std::ostream& out, std::ostream& err) {
    int code = rt::dumpStore(options.dataDir, options.dumpStore, out);
    if (code == 1) err << "lirabelle: no store \"" << options.dumpStore << "\" in " << options.dataDir << '\n';
    if (code == 2) err << "lirabelle: the stores in " << options.dataDir << " cannot be read\n";
    return code;
}

}  // namespace app
