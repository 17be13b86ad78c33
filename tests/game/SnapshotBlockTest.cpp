/*
 * Checks how a picture becomes a snapshot block and comes back: the target height, the raw byte
 * layout, the zlib compression around it and the refusals of the decoder. The helpers build blocks
 * with zlib directly, so encode and decode are each measured against an independent writer or
 * reader instead of only against each other. A raw block is an 8-byte header, width then height,
 * followed by four bytes per pixel. Decode hands back either a picture or an error text, and the
 * tests check both sides of that result.
 */
#include "com/utils/SnapshotBlock.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cmath>
#include <limits>

using com::utils::SnapshotBlock;

namespace {

// compressBound gives the worst-case size for the buffer, compress2 then overwrites size with the
// length really used, and the resize drops the unused tail. Without that resize, stray bytes would
// follow the stream.
std::vector<uint8_t> zlibCompress(const std::vector<uint8_t>& raw) {
    uLongf size = compressBound(uLong(raw.size()));
    std::vector<uint8_t> out(size);
    EXPECT_EQ(compress2(out.data(), &size, raw.data(), uLong(raw.size()), Z_DEFAULT_COMPRESSION), Z_OK);
    out.resize(size);
    return out;
}

// The buffer has one byte more than expected, so a stream that is one byte too long shows up as a
// longer result instead of filling the buffer exactly and passing.
std::vector<uint8_t> zlibUncompress(const std::vector<uint8_t>& block, size_t expected) {
    std::vector<uint8_t> out(expected + 1);
    uLongf size = uLongf(out.size());
    EXPECT_EQ(uncompress(out.data(), &size, block.data(), uLong(block.size())), Z_OK);
    out.resize(size);
    return out;
}

// An uncompressed block with the given stated size and pixel byte count.
std::vector<uint8_t> rawBlock(uint32_t width, uint32_t height, size_t pixelBytes) {
    // The 0x7F filler is visible pixel data; the first eight bytes are overwritten by the size
    // fields below. The stated size and pixelBytes are independent, which lets a test build a
    // header that lies about its content.
    std::vector<uint8_t> raw(SnapshotBlock::HEADER_SIZE + pixelBytes, 0x7F);
    const uint32_t fields[2] = {width, height};
    // Writes the highest byte first: 1600 is 0x640, so the shifts by 24, 16, 8 and 0 give 0, 0, 6,
    // 0x40.
    for (size_t f = 0; f < 2; ++f)
        for (size_t b = 0; b < 4; ++b) raw[f * 4 + b] = uint8_t(fields[f] >> (24 - 8 * b));
    return raw;
}

rt::BitmapData samplePicture(int height) {
    rt::BitmapData picture(SnapshotBlock::WIDTH, height);
    // The fill covers x 100 to 699, so both single pixels set below lie outside it and the rest of
    // the picture stays fully transparent. The pixel at (0, 1) needs a height of at least 2.
    picture.fillRect({100, 0, 600, double(height)}, 0xFF3366CC);
    picture.setPixel32(1, 0, 0x80FF0000);
    picture.setPixel32(0, 1, 0xFF00FF00);
    return picture;
}

}  // namespace

TEST(SnapshotBlockSize, HeightScalesToTheFixedWidthAndCutsTowardZero) {
    struct Case {
        double width, height;
        uint32_t expected;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The expected value is height * 1600 / width with the fraction dropped. For 650.5 x 1401.2
    // that is 2241920 / 650.5 = 3446.46, so 3446; for 3200 x 1 it is 0.5, so 0. Sizes that make no
    // sense give 0 too.
    const Case cases[] = {
        {800, 1400, 2800},      // doubled
        {650.5, 1401.2, 3446},  // 3446.46 cut
        {3200, 1, 0},           // under one pixel
        {0, 1400, 0},          {-800, 1400, 0}, {800, 0, 0},
        {nan, 1400, 0},        {800, nan, 0},   {1, 1e9, 0},  // beyond any picture we accept
    };
    for (const auto& c : cases)
        EXPECT_EQ(SnapshotBlock::heightFor(c.width, c.height), c.expected) << c.width << " x " << c.height;
}

TEST(SnapshotBlockLayout, HeaderIsBigEndianAndPixelsAreStraightArgbRowByRow) {
    rt::BitmapData picture = samplePicture(3);
    std::vector<uint8_t> raw = SnapshotBlock::layout(picture);
    ASSERT_EQ(raw.size(), 8u + 1600u * 3u * 4u);
    EXPECT_EQ(std::vector<uint8_t>(raw.begin(), raw.begin() + 8), (std::vector<uint8_t>{0, 0, 6, 0x40, 0, 0, 0, 3}));
    auto pixelAt = [&](size_t x, size_t y) {
        // Skips the 8 header bytes, then whole rows of 1600 pixels. Pixel (100, 2) starts at 8 +
        // (2 * 1600 + 100) * 4 = 13208.
        size_t at = 8 + (y * 1600 + x) * 4;
        return std::vector<uint8_t>(raw.begin() + long(at), raw.begin() + long(at) + 4);
    };
    EXPECT_EQ(pixelAt(1, 0), (std::vector<uint8_t>{0x80, 0xFF, 0, 0}));  // not premultiplied
    EXPECT_EQ(pixelAt(0, 1), (std::vector<uint8_t>{0xFF, 0, 0xFF, 0}));
    EXPECT_EQ(pixelAt(100, 2), (std::vector<uint8_t>{0xFF, 0x33, 0x66, 0xCC}));
    EXPECT_EQ(pixelAt(1599, 2), (std::vector<uint8_t>{0, 0, 0, 0}));
}

TEST(SnapshotBlockCodec, EncodedBlockIsAZlibStreamOfTheLayoutAndDecodesBack) {
    rt::BitmapData picture = samplePicture(40);
    std::vector<uint8_t> block = SnapshotBlock::encode(picture);
    std::vector<uint8_t> raw = SnapshotBlock::layout(picture);
    // Compares the unpacked bytes, not the compressed ones, because different zlib settings may
    // pack the same data differently.
    EXPECT_EQ(zlibUncompress(block, raw.size()), raw);

    SnapshotBlock::Decoded decoded = SnapshotBlock::decode(block);
    ASSERT_TRUE(decoded.picture) << decoded.error;
    EXPECT_EQ(decoded.error, "");
    EXPECT_EQ(decoded.picture->width(), 1600);
    EXPECT_EQ(decoded.picture->height(), 40);
    EXPECT_TRUE(decoded.picture->transparent());
    EXPECT_EQ(decoded.picture->getBytesArgb(), picture.getBytesArgb());
}

TEST(SnapshotBlockCodec, DecodesABlockCompressedByAnyZlibWriter) {
    // A width of 2 shows that decode takes the size from the header and does not insist on the
    // fixed width that encode uses.
    std::vector<uint8_t> raw = rawBlock(2, 1, 8);
    raw[8] = 0xFF, raw[9] = 0x10, raw[10] = 0x20, raw[11] = 0x30;
    raw[12] = 0, raw[13] = 0, raw[14] = 0, raw[15] = 0;
    SnapshotBlock::Decoded decoded = SnapshotBlock::decode(zlibCompress(raw));
    ASSERT_TRUE(decoded.picture) << decoded.error;
    EXPECT_EQ(decoded.picture->getPixel32(0, 0), 0xFF102030u);
    EXPECT_EQ(decoded.picture->getPixel32(1, 0), 0u);
}

TEST(SnapshotBlockCodec, RejectsBadBlocksWithAMessage) {
    std::vector<uint8_t> good = SnapshotBlock::encode(samplePicture(20));
    std::vector<uint8_t> badChecksum = good;
    // A zlib stream ends with its Adler-32 checksum, so this flip leaves the compressed data
    // intact and must be caught by the checksum alone.
    badChecksum.back() ^= 0x01;
    std::vector<uint8_t> truncated(good.begin(), good.begin() + long(good.size() / 2));

    struct Case {
        const char* name;
        std::vector<uint8_t> block;
        const char* message;
    };
    // The zero and too-large cases carry no pixel bytes, yet expect a message about size, so the
    // size has to be judged before the byte count. 16384 x 16384 x 4 is already 2^30 bytes. The
    // sides of 0xFFFFFFFF would wrap to a harmless-looking 4 bytes in 32-bit arithmetic. The last
    // two cases state 64000 pixel bytes but bring 57600 and 70400.
    const Case cases[] = {
        {"empty", {}, "empty"},
        {"not zlib", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}, "damaged"},
        {"bad checksum", badChecksum, "damaged"},
        {"truncated", truncated, "damaged"},
        {"short header", zlibCompress({0, 0, 6, 0x40}), "shorter than its header"},
        {"zero width", zlibCompress(rawBlock(0, 5, 0)), "empty size 0 x 5"},
        {"zero height", zlibCompress(rawBlock(1600, 0, 0)), "empty size 1600 x 0"},
        {"side too large", zlibCompress(rawBlock(1600, 16385, 0)), "too large"},
        {"bytes too large", zlibCompress(rawBlock(16384, 16384, 0)), "too large"},
        {"overflowing size", zlibCompress(rawBlock(0xFFFFFFFF, 0xFFFFFFFF, 0)), "too large"},
        {"stated size beyond its bytes", zlibCompress(rawBlock(1600, 10, size_t{1600} * 9 * 4)),
         "fewer pixel bytes than 1600 x 10 x 4"},
        {"more bytes than stated", zlibCompress(rawBlock(1600, 10, size_t{1600} * 11 * 4)),
         "more bytes than 1600 x 10"},
    };
    for (const auto& c : cases) {
        SnapshotBlock::Decoded decoded = SnapshotBlock::decode(c.block);
        EXPECT_FALSE(decoded.picture) << c.name;
        EXPECT_NE(decoded.error.find(c.message), std::string::npos) << c.name << ": " << decoded.error;
    }
    // A flipped byte anywhere reads as damage or as a wrong length, never as
    // another picture (some bytes of a deflate header are free to change).
    const auto original = SnapshotBlock::decode(good).picture->getBytesArgb();
    for (size_t at = 0; at < good.size(); ++at) {
        std::vector<uint8_t> flipped = good;
        // Inverts all eight bits of one byte in a new copy, so damage does not add up from one
        // position to the next.
        flipped[at] ^= 0xFF;
        SnapshotBlock::Decoded decoded = SnapshotBlock::decode(flipped);
        if (decoded.picture) EXPECT_EQ(decoded.picture->getBytesArgb(), original) << "byte " << at;
        else EXPECT_FALSE(decoded.error.empty()) << "byte " << at;
    }
}
