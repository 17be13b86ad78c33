#pragma once
// The stored form of a bride's snapshot picture: big-endian width and height,
// then the pixels as non-premultiplied ARGB bytes row by row, the whole buffer
// as one zlib stream. Decoding treats the block as outside input.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "runtime/core/bitmap_data.h"

namespace com::utils {

class SnapshotBlock {
public:
    static constexpr uint32_t WIDTH = 1600;
    static constexpr size_t HEADER_SIZE = 8;
    // Far above any bride picture, low enough that a forged header cannot make us allocate gigabytes.
    static constexpr uint32_t MAX_SIDE = 16384;
    static constexpr uint64_t MAX_PIXEL_BYTES = uint64_t(256) << 20;

    struct Size {
        uint32_t width = 0;
        uint32_t height = 0;
        uint64_t pixelBytes() const { return uint64_t(width) * height * 4; }
    };
    // The picture, or the reason it could not be decoded.
    struct Decoded {
        rt::BitmapDataPtr picture;
        std::string error;
    };

    // Height of the snapshot of a clip of the given size, scaled to WIDTH and cut
    // toward zero; 0 when no picture can be made from that size.
    static uint32_t heightFor(double clipWidth, double clipHeight);

    // The uncompressed block of a picture.
    static std::vector<uint8_t> layout(const rt::BitmapData& picture);
    // The compressed block, as stored.
    static std::vector<uint8_t> encode(const rt::BitmapData& picture);

    static Decoded decode(std::span<const uint8_t> block);

    // Steps of decode, shared with the benchmark's comparison.
    // Inflates only the header and checks the size it states.
    static std::variant<Size, std::string> peekSize(std::span<const uint8_t> block);
    // Builds the picture over the uncompressed block (header, then pixels) of a checked size.
    static rt::BitmapDataPtr pictureFrom(Size size, rt::RawBytes raw);
    // libdeflate's fastest level: the save runs under the closed curtain, and
    // higher levels take about a third longer for a block barely 2% smaller.
    static constexpr int LEVEL = 1;
};

}  // namespace com::utils
