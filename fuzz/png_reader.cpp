// Any bytes as a PNG file of the art: reading gives a bitmap or a reason.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "runtime/art/png_reader.h"

namespace {

// One file for the whole run, removed when the fuzzer exits.
struct ScratchFile {
    std::string path = "/tmp/lirabelle-fuzz-png-" + std::to_string(getpid()) + ".png";
    ~ScratchFile() { std::remove(path.c_str()); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const ScratchFile scratch;
    const std::string& path = scratch.path;
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
    std::string error;
    rt::BitmapDataPtr bitmap = rt::art::readPng(path, error);
    if (!bitmap) {
        if (error.empty()) std::abort();
        return 0;
    }
    volatile uint32_t corner = bitmap->getPixel32(bitmap->width() - 1, bitmap->height() - 1);
    (void)corner;
    return 0;
}
