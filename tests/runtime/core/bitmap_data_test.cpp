#include "runtime/core/bitmap_data.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace rt {
namespace {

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
            const uint32_t argb = (c.alpha << 24) | (v << 16) | ((255 - v) << 8) | ((v * 7) & 255);
            bitmap.setPixel32(0, 0, argb);
            const uint32_t back = bitmap.getPixel32(0, 0);
            ASSERT_EQ(back >> 24, c.alpha);
            for (int shift : {16, 8, 0})
                ASSERT_LE(std::abs(channel(back, shift) - channel(argb, shift)), c.tolerance)
                    << std::hex << "alpha " << c.alpha << " pixel " << argb << " read " << back;
        }
    }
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
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 4, bytes.begin() + 8), (std::vector<uint8_t>{0xFF, 0x10, 0x20, 0x30}));
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 8, bytes.begin() + 12), (std::vector<uint8_t>{0x80, 0xFF, 0, 0}));

    BitmapData copy(2, 2);
    EXPECT_TRUE(copy.setBytesArgb(bytes.data(), bytes.size()));
    EXPECT_EQ(copy.getBytesArgb(), bytes);
    EXPECT_FALSE(copy.setBytesArgb(bytes.data(), bytes.size() - 1));
    EXPECT_EQ(copy.getBytesArgb(), bytes);
}

TEST(BitmapPixels, OpaqueBitmapsKeepFullAlphaAndOutOfRangeIsIgnored) {
    BitmapData opaque(2, 1, false, 0x00336699);
    EXPECT_EQ(opaque.getPixel32(0, 0), 0xFF336699u);
    opaque.setPixel32(1, 0, 0x10ABCDEF);
    EXPECT_EQ(opaque.getPixel32(1, 0), 0xFFABCDEFu);
    const uint8_t translucent[] = {0x00, 1, 2, 3, 0x40, 4, 5, 6};
    ASSERT_TRUE(opaque.setBytesArgb(translucent, sizeof translucent));
    EXPECT_EQ(opaque.getPixel32(0, 0), 0xFF010203u);

    const uint64_t before = opaque.version();
    opaque.setPixel32(2, 0, 0xFFFFFFFF);
    opaque.setPixel32(-1, 0, 0xFFFFFFFF);
    EXPECT_EQ(opaque.version(), before);
    EXPECT_EQ(opaque.getPixel32(2, 0), 0u);
    EXPECT_EQ(opaque.getPixel32(0, -1), 0u);
}

}  // namespace
}  // namespace rt
