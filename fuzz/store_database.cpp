// Any bytes as the stores' database file: opening it either loads what it
// holds or moves it aside, and the game's stores can then be read, written,
// flushed and dumped without fault.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "runtime/core/log.h"
#include "runtime/services/store.h"
#include "runtime/services/store_sqlite.h"

namespace {

// One folder for the whole run, removed when the fuzzer exits.
struct ScratchDir {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("lirabelle-fuzz-store-" + std::to_string(getpid()));
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const rt::LogSink quiet = rt::setLogSink([](std::string_view) {});
    (void)quiet;
    static const ScratchDir scratch;
    const std::filesystem::path& dir = scratch.path;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::ofstream(dir / rt::storeDatabaseFileName, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));

    std::ostringstream dumped;
    rt::dumpStore(dir, "lirabelle", dumped);
    {
        rt::StoreRegistry stores(std::make_shared<rt::SqliteStoreBackend>(dir));
        for (const char* name : {"lirabelle", "lirabelle-quen-store"}) {
            auto store = stores.open(name);
            volatile size_t keys = store->data().size();
            (void)keys;
            store->set("firstVersion", true);
            store->flush();
        }
    }
    rt::dumpStore(dir, "lirabelle", dumped);
    return 0;
}
