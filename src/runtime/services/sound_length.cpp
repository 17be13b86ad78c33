/*
 * Works out how long a sound file plays from fields in its container, without decoding.
 * soundFileLengthMs reads the whole file into memory and picks a parser by the opening tags; each
 * parser divides an amount by a rate, bytes for WAV and samples for Ogg Vorbis. A missing or zero
 * rate gives no value.
 */
#include "runtime/services/sound_length.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <string_view>
#include <vector>

namespace rt {

namespace {

// Limits the size of the whole file, since all of it is read into memory.
constexpr int64_t kMaxHeaderScanBytes = 64LL * 1024 * 1024;

uint64_t littleEndian(const uint8_t* p, int bytes) {
    uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

// A tag that would run past the end of the data gives false.
bool startsWith(const std::vector<uint8_t>& data, size_t at, std::string_view tag) {
    return at + tag.size() <= data.size() && std::memcmp(data.data() + at, tag.data(), tag.size()) == 0;
}

std::optional<int64_t> wavLengthMs(const std::vector<uint8_t>& data) {
    uint64_t byteRate = 0;
    // The first chunk follows the RIFF tag, the size and the WAVE tag, 4 bytes each.
    size_t at = 12;
    while (at + 8 <= data.size()) {
        const uint64_t size = littleEndian(&data[at + 4], 4);
        // The byte rate lies 8 bytes into the chunk body, after the 8-byte chunk header. It has to
        // be found before the data chunk.
        if (startsWith(data, at, "fmt ") && at + 8 + 12 <= data.size()) byteRate = littleEndian(&data[at + 16], 4);
        if (startsWith(data, at, "data")) {
            if (byteRate == 0) return std::nullopt;
            // A streamed file may claim more data than it holds; what it holds is what plays.
            const uint64_t held = std::min<uint64_t>(size, data.size() - (at + 8));
            // 88200 bytes at 176400 bytes a second give 500 ms.
            return int64_t(held * 1000 / byteRate);
        }
        // Odd-sized chunks carry a pad byte that size leaves out: size 5 advances 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    return std::nullopt;
}

std::optional<int64_t> oggVorbisLengthMs(const std::vector<uint8_t>& data) {
    // First page: 27-byte header, segment table, then the identification packet.
    if (data.size() < 28) return std::nullopt;
    // Byte 26 is the number of segment table entries, one byte each.
    const size_t packet = 27 + data[26];
    if (!startsWith(data, packet, "\x01vorbis") || packet + 16 > data.size()) return std::nullopt;
    const uint64_t rate = littleEndian(&data[packet + 12], 4);
    if (rate == 0) return std::nullopt;
    // The last page's granule position counts the samples of the whole stream.
    for (size_t at = data.size() - 4; at > 0; --at) {
        if (!startsWith(data, at, "OggS")) continue;
        if (at + 14 > data.size()) continue;
        const uint64_t granule = littleEndian(&data[at + 6], 8);
        if (granule == ~uint64_t(0)) continue;  // a page where no packet ends
        // The scan runs backwards, so this is the last usable page: 66150 samples at 44100 Hz give
        // 1500 ms.
        return int64_t(granule * 1000 / rate);
    }
    return std::nullopt;
}

}  // namespace

std::optional<int64_t> soundFileLengthMs(const std::filesystem::path& file) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec || size > uint64_t(kMaxHeaderScanBytes)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (startsWith(data, 0, "RIFF") && startsWith(data, 8, "WAVE")) return wavLengthMs(data);
    if (startsWith(data, 0, "OggS")) return oggVorbisLengthMs(data);
    return std::nullopt;
}

}  // namespace rt
