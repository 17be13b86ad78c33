// Snapshot block of a 1600 x 2800 bride picture: encode and decode with the
// game's codec (libdeflate) against plain zlib, at a fast and the default level;
// and the whole save and restore of an 800 x 1400 bride clip.
#include <benchmark/benchmark.h>
#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "com/data/Repository.h"
#include "com/utils/MyBitmapCookie.h"
#include "com/utils/SnapshotBlock.h"
#include "runtime/core/log.h"
#include "runtime/core/shape.h"
#include "runtime/core/sprite.h"

using com::utils::SnapshotBlock;

namespace {

// Used for the picture and again in report() for the uncompressed size, so the two always agree.
constexpr int kHeight = 2800;

// A figure on a clear background, like the scaled drawing of the dressed
// bride: flat fills shaded down the figure, soft edges, and a band of lace
// with fine grain.
const rt::BitmapData& picture() {
    // Drawn once, on the first call, and shared afterwards; with the fixed seed every codec gets
    // the same pixels in every run.
    static const rt::BitmapData result = [] {
        rt::BitmapData p(int(SnapshotBlock::WIDTH), kHeight);
        uint32_t seed = 12345;
        // Centre and radii of the ellipse that bounds the figure: it spans x from 280 to 1320 and
        // y from 100 to 2700. Below, d is 0 at the centre and 1 on the edge.
        const double cx = 800, cy = 1400, rx = 520, ry = 1300;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < int(SnapshotBlock::WIDTH); ++x) {
                double d = std::hypot((x - cx) / rx, (y - cy) / ry);
                if (d >= 1.0) continue;
                // The outer two hundredths of the radius fade out: alpha falls from 255 at d =
                // 0.98 through about 127 at 0.99 towards 0 at the edge.
                uint32_t a = d > 0.98 ? uint32_t((1.0 - d) / 0.02 * 255) : 255;
                // Bands 400 rows high whose borders wave by up to 80 rows. Where the sine is 0,
                // row 1700 lies in region 4, the lace. Inside the figure y is at least 100, so the
                // sum never goes negative.
                int region = (y + int(80 * std::sin(x / 150.0))) / 400;
                int shade = (y % 400) / 8;
                int r = 120 + region * 17 + shade, g = 90 + region * 23, b = 200 - region * 13 + shade / 2;
                if (region == 4) {
                    // A linear congruential generator that wraps at 32 bits. Its top four bits, 0
                    // to 15, become a grain of -8 to 7, added alike to all three channels. This
                    // noise is what keeps the band from compressing as well as the flat fills.
                    seed = seed * 1664525u + 1013904223u;
                    int grain = int(seed >> 28) - 8;
                    r += grain, g += grain, b += grain;
                }
                // Needed before packing: in region 6 with shade 49 red reaches 120 + 102 + 49 =
                // 271, and its ninth bit would land in alpha.
                auto channel = [](int v) { return uint32_t(std::clamp(v, 0, 255)); };
                p.setPixel32(x, y, (a << 24) | (channel(r) << 16) | (channel(g) << 8) | channel(b));
            }
        }
        return p;
    }();
    return result;
}

// Compresses the same laid-out bytes as libdeflateEncode, so the two differ in the library alone.
// Returns an empty block on failure, which crossChecked rejects.
std::vector<uint8_t> zlibEncode(const rt::BitmapData& p, int level) {
    std::vector<uint8_t> raw = SnapshotBlock::layout(p);
    // Goes in as the capacity, the worst case for this input, and comes back from compress2 as the
    // bytes written.
    uLongf size = compressBound(uLong(raw.size()));
    std::vector<uint8_t> out(size);
    if (compress2(out.data(), &size, raw.data(), uLong(raw.size()), level) != Z_OK) return {};
    out.resize(size);
    return out;
}

// Allocates and frees a compressor on each call, so that cost is part of the timing.
std::vector<uint8_t> libdeflateEncode(const rt::BitmapData& p, int level) {
    std::vector<uint8_t> raw = SnapshotBlock::layout(p);
    libdeflate_compressor* c = libdeflate_alloc_compressor(level);
    std::vector<uint8_t> out(libdeflate_zlib_compress_bound(c, raw.size()));
    // libdeflate returns 0 when the output does not fit, which would leave an empty block; the
    // bound above rules that out.
    out.resize(libdeflate_zlib_compress(c, raw.data(), raw.size(), out.data(), out.size()));
    libdeflate_free_compressor(c);
    return out;
}

// The same bounded decode as the game's, with zlib's inflate for the pixels.
rt::BitmapDataPtr zlibDecode(const std::vector<uint8_t>& block) {
    // The size is read first, so the output buffer is fixed before the pixels are inflated.
    auto peeked = SnapshotBlock::peekSize(block);
    if (!std::holds_alternative<SnapshotBlock::Size>(peeked)) return nullptr;
    auto size = std::get<SnapshotBlock::Size>(peeked);
    rt::RawBytes raw(SnapshotBlock::HEADER_SIZE + size.pixelBytes());
    uLongf n = uLongf(raw.size());
    // A stream longer than the announced size makes uncompress fail, and a shorter one is caught
    // by comparing n. Only an exact fit becomes a picture.
    if (uncompress(raw.data(), &n, block.data(), uLong(block.size())) != Z_OK || n != raw.size()) return nullptr;
    return SnapshotBlock::pictureFrom(size, std::move(raw));
}

// Both libraries must read each other's streams: that is what keeps the block a zlib stream.
bool crossChecked(const std::vector<uint8_t>& block, benchmark::State& state) {
    // Called once before the timed loop. On false the caller must return without looping, since
    // the error has already been reported.
    if (block.empty() || !zlibDecode(block) || !SnapshotBlock::decode(block).picture) {
        state.SkipWithError("not a valid zlib stream");
        return false;
    }
    return true;
}

// The ratio is uncompressed over compressed size, so higher is better. The pixels alone are 1600 x
// 2800 x 4 = 17,920,000 bytes; a block of 1,792,000 bytes would give about 10.
void report(benchmark::State& state, const std::vector<uint8_t>& block) {
    state.counters["block_bytes"] = double(block.size());
    state.counters["ratio"] =
        double(SnapshotBlock::HEADER_SIZE + size_t{SnapshotBlock::WIDTH} * kHeight * 4) / double(block.size());
}

// The layout step alone. zlibEncode and libdeflateEncode both contain it, so subtracting this time
// leaves roughly that of the compressor.
void BM_Layout(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(SnapshotBlock::layout(picture()));
}

void BM_EncodeZlib(benchmark::State& state) {
    const int level = int(state.range(0));
    std::vector<uint8_t> block = zlibEncode(picture(), level);
    if (!crossChecked(block, state)) return;
    // Assigned to block so that report() has the last result after the loop.
    for (auto _ : state) benchmark::DoNotOptimize(block = zlibEncode(picture(), level));
    report(state, block);
}

void BM_EncodeLibdeflate(benchmark::State& state) {
    const int level = int(state.range(0));
    std::vector<uint8_t> block = libdeflateEncode(picture(), level);
    if (!crossChecked(block, state)) return;
    for (auto _ : state) benchmark::DoNotOptimize(block = libdeflateEncode(picture(), level));
    report(state, block);
}

// Takes no level: the game's encoder is measured with its own choice.
void BM_EncodeGame(benchmark::State& state) {
    std::vector<uint8_t> block = SnapshotBlock::encode(picture());
    if (!crossChecked(block, state)) return;
    for (auto _ : state) benchmark::DoNotOptimize(block = SnapshotBlock::encode(picture()));
    report(state, block);
}

// Decodes a block from the game's encoder, as BM_DecodeGame does, so both decoders read the same
// bytes.
void BM_DecodeZlib(benchmark::State& state) {
    const std::vector<uint8_t> block = SnapshotBlock::encode(picture());
    if (!crossChecked(block, state)) return;
    for (auto _ : state) benchmark::DoNotOptimize(zlibDecode(block));
}

void BM_DecodeGame(benchmark::State& state) {
    const std::vector<uint8_t> block = SnapshotBlock::encode(picture());
    if (!crossChecked(block, state)) return;
    for (auto _ : state) benchmark::DoNotOptimize(SnapshotBlock::decode(block));
}

// Vector parts of a dressed bride in an 800 x 1400 clip centred on its origin.
std::shared_ptr<rt::Sprite> brideClip() {
    auto clip = std::make_shared<rt::Sprite>();
    // One shape per part, added in order, so later parts lie over earlier ones.
    auto part = [&](uint32_t rgb, auto draw) {
        auto shape = std::make_shared<rt::Shape>();
        shape->graphics().beginFill(rgb);
        draw(shape->graphics());
        shape->graphics().endFill();
        clip->addChild(shape);
    };
    // The backdrop comes first and alone sets the clip's 800 x 1400 bounds; all the other parts
    // stay inside it.
    part(0xFFFFFF, [](rt::Graphics& g) { g.drawRect(-400, -700, 800, 1400); });
    part(0xF2D0C0, [](rt::Graphics& g) { g.drawEllipse(-90, -640, 180, 230); });
    part(0xFAFAFF, [](rt::Graphics& g) {
        g.moveTo(-60, -380);
        g.curveTo(-380, 600, -300, 690);
        g.lineTo(300, 690);
        g.curveTo(380, 600, 60, -380);
    });
    part(0x6B3A2A, [](rt::Graphics& g) { g.drawEllipse(-120, -700, 240, 160); });
    // Forty dots ten units apart, cycling through five heights: i = 7 is centred at x = -130, y =
    // 160.
    for (int i = 0; i < 40; ++i)
        part(0xE0C060, [i](rt::Graphics& g) { g.drawCircle(-200 + i * 10, 100 + (i % 5) * 30, 8); });
    return clip;
}

void BM_SaveBrideClip(benchmark::State& state) {
    // A store in memory keeps disk time out of the figures.
    auto stores = rt::StoreRegistry(std::make_shared<rt::MemoryStoreBackend>());
    com::utils::PlayerData player;
    auto previous = rt::setLogSink([](std::string_view) {});
    player.setPlayerCookieData(stores);
    com::utils::MyBitmapCookie cookie(player);
    auto clip = brideClip();
    // Every iteration saves to the same slot, 2, whose field bmd2 is checked after the loop.
    for (auto _ : state) cookie.createMyBitmap(*clip, 2);
    if (!player.bmd2) state.SkipWithError("not saved");
    rt::setLogSink(previous);
}

void BM_RestoreBride(benchmark::State& state) {
    auto stores = rt::StoreRegistry(std::make_shared<rt::MemoryStoreBackend>());
    com::utils::PlayerData player;
    auto previous = rt::setLogSink([](std::string_view) {});
    player.setPlayerCookieData(stores);
    com::utils::MyBitmapCookie cookie(player);
    // Saved once outside the timed loop, to give the restore something to read from slot 2.
    cookie.createMyBitmap(*brideClip(), 2);
    for (auto _ : state) {
        cookie.copyMyPers(2);
        cookie.copyMyBitmap(2);
    }
    // The restored picture is looked for in the repository's static PERS2, which outlives this
    // benchmark.
    if (!com::data::Repository::PERS2.contains("bmd")) state.SkipWithError("not restored");
    rt::setLogSink(previous);
}

}  // namespace

BENCHMARK(BM_SaveBrideClip)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RestoreBride)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Layout)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeZlib)->Arg(1)->Arg(6)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeLibdeflate)->Arg(1)->Arg(6)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeGame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeZlib)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeGame)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
