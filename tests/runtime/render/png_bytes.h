#pragma once
// PNG bytes of a picture, for tests that serve pictures over loopback. The
// file goes through a name of this process's own: test programs run side by
// side, and a shared name let one read another's half-written file.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "runtime/core/bitmap_data.h"
#include "runtime/render/png_writer.h"

namespace rt::test {

inline std::string pngBytes(const BitmapData& picture) {
    std::string path = (std::filesystem::temp_directory_path() / "lirabelle-png-XXXXXX").string();
    int fd = mkstemp(path.data());
    if (fd < 0) return {};
    close(fd);
    writePng(picture, path);
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(path);
    return bytes;
}

}  // namespace rt::test
