/*
 * Checks that pixels written to a bitmap, one at a time or as a block of ARGB bytes, read back as
 * expected although they are stored premultiplied. Single pixels go through setPixel32 and
 * getPixel32, blocks through setBytesArgb, getBytesArgb and adoptArgb, and the tests compare one
 * route with another. They also cover opaque bitmaps, refused sizes, coordinates outside the
 * bitmap and the independence of copies.
 */
#include "runtime/core/bitmap_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace rt {
namespace {

// The result is a signed int so that the difference of two channels can go below zero before
// std::abs; unsigned values would wrap.
int channel(uint32_t argb, int shift) { return int((argb >> shift) & 255); }

// Premultiplied storage loses a little precision at low alpha; at half alpha
// and above every channel must come back within one step, and exactly when opaque.
TEST(BitmapPixels, NotPremultipliedRoundTrip) {
    struct Case {
        uint32_t alpha;
        int tolerance;
    };
    for (const Case& c : {Case{0xFF, 0}, Case{0xC0, 1}, Case{0x80, 1}}) {
        BitmapData bitmap(1, 1);
        for (uint32_t v = 0; v < 256; ++v) {
            // The three channels take different values, so swapped channels would show. For v =
            // 100 they are 100, 155 and 700 & 255 = 188.
            const uint32_t argb = (c.alpha << 24) | (v << 16) | ((255 - v) << 8) | ((v * 7) & 255);
            bitmap.setPixel32(0, 0, argb);
            const uint32_t back = bitmap.getPixel32(0, 0);
            ASSERT_EQ(back >> 24, c.alpha);
            for (int shift : {16, 8, 0})
                ASSERT_LE(std::abs(channel(back, shift) - channel(argb, shift)), c.tolerance)
                    << std::hex << "alpha " << c.alpha << " pixel " << argb << " read " << back;
        }
    }
    // Premultiplying by zero alpha wipes the colour, so a fully clear pixel reads back as 0
    // whatever was written.
    BitmapData clear(1, 1);
    clear.setPixel32(0, 0, 0x00FF8040);
    EXPECT_EQ(clear.getPixel32(0, 0), 0u);
}

TEST(BitmapPixels, BytesAreBigEndianArgbRowByRow) {
    BitmapData bitmap(2, 2);
    bitmap.setPixel32(1, 0, 0xFF102030);
    bitmap.setPixel32(0, 1, 0x80FF0000);
    const std::vector<uint8_t> bytes = bitmap.getBytesArgb();
    ASSERT_EQ(bytes.size(), 16u);
    // At four bytes a pixel and two pixels a row, (1, 0) starts at byte 4 and (0, 1) at byte 8.
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 4, bytes.begin() + 8),
              (std::vector<uint8_t>{0xFF, 0x10, 0x20, 0x30}));
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 8, bytes.begin() + 12), (std::vector<uint8_t>{0x80, 0xFF, 0, 0}));

    BitmapData copy(2, 2);
    EXPECT_TRUE(copy.setBytesArgb(bytes.data(), bytes.size()));
    EXPECT_EQ(copy.getBytesArgb(), bytes);
    // A block one byte short is refused as a whole, and the earlier contents must survive it.
    EXPECT_FALSE(copy.setBytesArgb(bytes.data(), bytes.size() - 1));
    EXPECT_EQ(copy.getBytesArgb(), bytes);
}

TEST(BitmapPixels, OpaqueBitmapsKeepFullAlphaAndOutOfRangeIsIgnored) {
    BitmapData opaque(2, 1, false, 0x00336699);
    EXPECT_EQ(opaque.getPixel32(0, 0), 0xFF336699u);
    opaque.setPixel32(1, 0, 0x10ABCDEF);
    EXPECT_EQ(opaque.getPixel32(1, 0), 0xFFABCDEFu);
    // On an opaque bitmap the incoming alpha is replaced by 0xFF and must not scale the colour:
    // alpha 0 with 1, 2, 3 reads back as 0xFF010203, not black.
    const uint8_t translucent[] = {0x00, 1, 2, 3, 0x40, 4, 5, 6};
    ASSERT_TRUE(opaque.setBytesArgb(translucent, sizeof translucent));
    EXPECT_EQ(opaque.getPixel32(0, 0), 0xFF010203u);

    // A write outside the bitmap must leave the version alone too, since nothing changed. Reads
    // outside give 0, even where the bitmap is opaque.
    const uint64_t before = opaque.version();
    opaque.setPixel32(2, 0, 0xFFFFFFFF);
    opaque.setPixel32(-1, 0, 0xFFFFFFFF);
    EXPECT_EQ(opaque.version(), before);
    EXPECT_EQ(opaque.getPixel32(2, 0), 0u);
    EXPECT_EQ(opaque.getPixel32(0, -1), 0u);
}

// A bitmap that takes over bytes behind a header must hold what setBytesArgb makes of the
// same pixels; bytes that are not width x height pixels after the header give none.
TEST(BitmapPixels, AdoptedBytesAfterAHeaderMatchSetBytes) {
    // The four pixels are opaque, half clear, fully clear with a colour left in, and nearly clear,
    // which are the cases that premultiplying and forced opacity treat differently.
    const std::vector<uint8_t> pixels = {0xFF, 0x10, 0x20, 0x30, 0x80, 0xFF, 0x40, 0x00,
                                         0x00, 0xAA, 0xBB, 0xCC, 0x01, 0x02, 0x03, 0x04};
    for (bool transparent : {true, false}) {
        // Offset 3 puts the pixels off a four-byte boundary, so the conversion may not count on
        // alignment.
        for (size_t offset : {size_t(0), size_t(3), size_t(8)}) {
            RawBytes raw(offset + pixels.size());
            // The header is filled with a value that is not among the pixels, so header bytes read
            // as pixels would show up in the comparison.
            std::fill_n(raw.data(), offset, uint8_t(0xEE));
            std::copy(pixels.begin(), pixels.end(), raw.data() + offset);
            BitmapDataPtr adopted = BitmapData::adoptArgb(2, 2, transparent, std::move(raw), offset);
            ASSERT_TRUE(adopted) << "offset " << offset;
            BitmapData expected(2, 2, transparent);
            ASSERT_TRUE(expected.setBytesArgb(pixels.data(), pixels.size()));
            EXPECT_EQ(adopted->transparent(), transparent);
            EXPECT_EQ(adopted->getBytesArgb(), expected.getBytesArgb()) << "offset " << offset;
        }
    }
    // Two by two pixels need 16 bytes after the header: 15 is too few and 20 is one pixel too
    // many. A buffer of 4 ends before the header does, where an unsigned size minus offset would
    // wrap. A width of 0 gives no bitmap even though zero bytes remain.
    EXPECT_FALSE(BitmapData::adoptArgb(2, 2, true, RawBytes(8 + 15), 8));
    EXPECT_FALSE(BitmapData::adoptArgb(2, 2, true, RawBytes(8 + 20), 8));
    EXPECT_FALSE(BitmapData::adoptArgb(2, 2, true, RawBytes(4), 8));
    EXPECT_FALSE(BitmapData::adoptArgb(0, 2, true, RawBytes(8), 8));
}

// Storage is calloc'd for a clear fill and copied whole: a copy is equal and independent.
TEST(BitmapPixels, FillsAndCopiesAreWhole) {
    BitmapData clear(3, 2);
    BitmapData red(3, 2, true, 0x80FF0000);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            EXPECT_EQ(clear.getPixel32(x, y), 0u);
            EXPECT_EQ(red.getPixel32(x, y), 0x80FF0000u);
        }
    BitmapData copy = red;
    copy.setPixel32(0, 0, 0xFF00FF00);
    EXPECT_EQ(red.getPixel32(0, 0), 0x80FF0000u);
    EXPECT_EQ(copy.getPixel32(1, 1), 0x80FF0000u);
    // Assignment has to replace contents that already differ, unlike the copy construction above.
    copy = clear;
    EXPECT_EQ(copy.getBytesArgb(), clear.getBytesArgb());
    // A bitmap without area can be constructed and copied, although adoptArgb refuses such a size.
    BitmapData empty(0, 5);
    EXPECT_EQ(empty.getBytesArgb().size(), 0u);
    EXPECT_EQ(BitmapData(empty).width(), 0);
}

}  // namespace
}  // namespace rt
