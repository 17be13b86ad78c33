#pragma once
// `--dump-store NAME`: prints a local store as JSON and exits.
#include <iosfwd>

#include "app/command_line.h"

namespace app {

int dumpStore(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace app
