#include "com/utils/SnapshotBlock.h"

#include <libdeflate.h>
#include <zlib.h>

#include <climits>
#include <cmath>
#include <memory>

namespace com::utils {

namespace {

void putBigEndian32(uint8_t* out, uint32_t v) {
    out[0] = uint8_t(v >> 24);
    out[1] = uint8_t(v >> 16);
    out[2] = uint8_t(v >> 8);
    out[3] = uint8_t(v);
}

uint32_t getBigEndian32(const uint8_t* in) {
    return (uint32_t(in[0]) << 24) | (uint32_t(in[1]) << 16) | (uint32_t(in[2]) << 8) | uint32_t(in[3]);
}

std::string sizeText(SnapshotBlock::Size s) { return std::to_string(s.width) + " x " + std::to_string(s.height); }

struct CompressorDeleter {
    void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
};
struct DecompressorDeleter {
    void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};

size_t layoutSize(const rt::BitmapData& picture) {
    return SnapshotBlock::HEADER_SIZE + size_t(picture.width()) * size_t(picture.height()) * 4;
}

// Writes every one of layoutSize(picture) bytes.
void layOut(const rt::BitmapData& picture, uint8_t* out) {
    const size_t count = size_t(picture.width()) * size_t(picture.height());
    putBigEndian32(out, uint32_t(picture.width()));
    putBigEndian32(out + 4, uint32_t(picture.height()));
    const uint32_t* pixels = picture.premultipliedData();
    uint8_t* dst = out + SnapshotBlock::HEADER_SIZE;
    for (size_t i = 0; i < count; ++i, dst += 4) putBigEndian32(dst, rt::unpremultiply(pixels[i]));
}

}  // namespace

uint32_t SnapshotBlock::heightFor(double clipWidth, double clipHeight) {
    if (!(clipWidth > 0) || !(clipHeight > 0)) return 0;
    double h = std::trunc(clipHeight * WIDTH / clipWidth);
    if (!std::isfinite(h) || h < 1 || h > MAX_SIDE) return 0;
    return uint32_t(h);
}

std::vector<uint8_t> SnapshotBlock::layout(const rt::BitmapData& picture) {
    std::vector<uint8_t> out(layoutSize(picture));
    layOut(picture, out.data());
    return out;
}

std::vector<uint8_t> SnapshotBlock::encode(const rt::BitmapData& picture) {
    // Left unset: layOut writes every byte.
    rt::RawBytes raw(layoutSize(picture));
    layOut(picture, raw.data());
    std::unique_ptr<libdeflate_compressor, CompressorDeleter> compressor(libdeflate_alloc_compressor(LEVEL));
    if (!compressor) throw std::bad_alloc();
    // Left unset: the bound is about the raw size, and a picture compresses to a few percent
    // of it, so most of these pages are never touched.
    rt::RawBytes out(libdeflate_zlib_compress_bound(compressor.get(), raw.size()));
    // Never 0: the buffer is sized by the library's own bound.
    size_t written = libdeflate_zlib_compress(compressor.get(), raw.data(), raw.size(), out.data(), out.size());
    return std::vector<uint8_t>(out.data(), out.data() + written);
}

std::variant<SnapshotBlock::Size, std::string> SnapshotBlock::peekSize(std::span<const uint8_t> block) {
    if (block.empty()) return std::string("snapshot block is empty");
    if (block.size() > UINT_MAX) return std::string("snapshot block is too large");
    uint8_t header[HEADER_SIZE];
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK) return std::string("snapshot block: zlib could not start");
    zs.next_in = const_cast<Bytef*>(block.data());
    zs.avail_in = uInt(block.size());
    zs.next_out = header;
    zs.avail_out = sizeof header;
    int rc = Z_OK;
    while (zs.avail_out > 0 && rc == Z_OK) rc = inflate(&zs, Z_NO_FLUSH);
    std::string zlibMessage = zs.msg ? zs.msg : "";
    inflateEnd(&zs);
    if (zs.avail_out > 0) {
        if (rc == Z_STREAM_END) return std::string("snapshot block is shorter than its header");
        return "snapshot block is damaged: " + (zlibMessage.empty() ? std::string("truncated data") : zlibMessage);
    }
    Size size{getBigEndian32(header), getBigEndian32(header + 4)};
    if (size.width == 0 || size.height == 0) return "snapshot block has an empty size " + sizeText(size);
    // Each side is checked before the product, so the product cannot overflow.
    if (size.width > MAX_SIDE || size.height > MAX_SIDE || size.pixelBytes() > MAX_PIXEL_BYTES)
        return "snapshot block size " + sizeText(size) + " is too large for a picture";
    return size;
}

rt::BitmapDataPtr SnapshotBlock::pictureFrom(Size size, rt::RawBytes raw) {
    return rt::BitmapData::adoptArgb(int(size.width), int(size.height), true, std::move(raw), HEADER_SIZE);
}

SnapshotBlock::Decoded SnapshotBlock::decode(std::span<const uint8_t> block) {
    auto peeked = peekSize(block);
    if (auto* error = std::get_if<std::string>(&peeked)) return {nullptr, *error};
    const Size size = std::get<Size>(peeked);

    std::unique_ptr<libdeflate_decompressor, DecompressorDeleter> decompressor(libdeflate_alloc_decompressor());
    if (!decompressor) throw std::bad_alloc();
    // Left unset: the decompressor writes every byte, checked below, and the picture takes it over.
    rt::RawBytes raw(HEADER_SIZE + size.pixelBytes());
    // With the actual size asked for, a short stream still has its checksum verified,
    // so a damaged block is not mistaken for a short one.
    size_t produced = 0;
    switch (
        libdeflate_zlib_decompress(decompressor.get(), block.data(), block.size(), raw.data(), raw.size(), &produced)) {
    case LIBDEFLATE_SUCCESS: break;
    case LIBDEFLATE_INSUFFICIENT_SPACE:
        return {nullptr, "snapshot block holds more bytes than " + sizeText(size) + " x 4"};
    default: return {nullptr, "snapshot block is damaged: bad zlib data"};
    }
    if (produced != raw.size())
        return {nullptr, "snapshot block holds fewer pixel bytes than " + sizeText(size) + " x 4"};
    return {pictureFrom(size, std::move(raw)), {}};
}

}  // namespace com::utils
