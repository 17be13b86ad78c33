/*
 * Turns PNG or JPEG bytes into an ARGB bitmap, or an error text. decodePicture first reads the
 * size straight from the header bytes, with no library involved, and applies the limits before a
 * decoder allocates pixels. It then runs the libpng or libjpeg path, both of which end in adopt,
 * and checks that the decoded size matches the header. The format is chosen by the leading bytes
 * alone.
 */
#include "runtime/services/http_picture.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>

#include <jpeglib.h>
#include <png.h>

namespace rt {

namespace {

bool looksLikePng(const uint8_t* bytes, size_t size) {
    static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    return size >= sizeof signature && std::memcmp(bytes, signature, sizeof signature) == 0;
}

// The start-of-image marker, FF D8, followed by the FF that opens the next marker.
bool looksLikeJpeg(const uint8_t* bytes, size_t size) {
    return size >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

// Each byte is widened before its shift, as a top byte of 0x80 or more would not fit a signed int:
// 00 00 01 00 gives 256.
uint32_t bigEndian32(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}
uint16_t bigEndian16(const uint8_t* p) { return uint16_t(p[0] << 8 | p[1]); }

PictureHeader pngHeader(const uint8_t* bytes, size_t size) {
    // Signature, then the IHDR chunk: length, type, width, height.
    if (size < 24 || std::memcmp(bytes + 12, "IHDR", 4) != 0) return {0, 0, "bad PNG: no IHDR header"};
    // The 8-byte signature and 4-byte length put the type at 12, the width at 16 and the height at
    // 20, hence the 24 bytes needed above. PNG limits both sides to 31 bits.
    const uint32_t width = bigEndian32(bytes + 16), height = bigEndian32(bytes + 20);
    if (width == 0 || height == 0 || width > 0x7fffffffu || height > 0x7fffffffu)
        return {0, 0, "bad PNG: a size of " + std::to_string(width) + " x " + std::to_string(height)};
    return {width, height, {}};
}

// Frame headers: SOF0 to SOF15 but DHT (C4), JPG (C8) and DAC (CC).
bool isFrameHeader(uint8_t marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Walks the segments from marker to marker until a frame header gives the size, skipping the
// others by their length. Data that ends first falls out of the loop to the "cut short" error.
PictureHeader jpegHeader(const uint8_t* bytes, size_t size) {
    size_t at = 2;  // after SOI
    while (at < size) {
        if (bytes[at] != 0xFF) return {0, 0, "bad JPEG: no marker where one belongs"};
        while (at < size && bytes[at] == 0xFF) ++at;  // fill bytes
        if (at >= size) break;
        const uint8_t marker = bytes[at++];
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) continue;  // no length
        if (marker == 0xD9 || marker == 0xDA) return {0, 0, "bad JPEG: no frame header before the image data"};
        if (at + 2 > size) break;
        const size_t length = bigEndian16(bytes + at);
        // The length counts its own two bytes, so a smaller one cannot be right.
        if (length < 2) return {0, 0, "bad JPEG: a segment of length " + std::to_string(length)};
        if (isFrameHeader(marker)) {
            // Length (2), precision (1), height (2) and width (2) make the 7 bytes read here; the
            // height comes before the width, the reverse of PNG.
            if (length < 7 || at + 7 > size) break;
            const int64_t height = bigEndian16(bytes + at + 3), width = bigEndian16(bytes + at + 5);
            if (width == 0 || height == 0)
                return {0, 0, "bad JPEG: a size of " + std::to_string(width) + " x " + std::to_string(height)};
            return {width, height, {}};
        }
        // From the length field, a segment of length 16 moves on 16 bytes to the next marker. A
        // length past the end simply ends the loop.
        at += length;
    }
    return {0, 0, "bad JPEG: cut short before its frame header"};
}

std::string tooLarge(int64_t width, int64_t height, int maxSide) {
    return "picture too large: " + std::to_string(width) + " x " + std::to_string(height) + " (at most " +
           std::to_string(maxSide) + " a side)";
}

// A bitmap taking over decoded big-endian ARGB bytes, with no copy.
DecodedPicture adopt(int width, int height, RawBytes argb) {
    auto bitmap = BitmapData::adoptArgb(width, height, true, std::move(argb));
    if (!bitmap) return {nullptr, "picture size mismatch"};
    return {std::move(bitmap), {}};
}

DecodedPicture decodePng(const uint8_t* bytes, size_t size) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes, size))
        return {nullptr, std::string("bad PNG: ") + image.message};
    // Must be set before PNG_IMAGE_SIZE, which depends on the format: at 4 bytes a pixel, 10 x 10
    // takes 400 bytes.
    image.format = PNG_FORMAT_ARGB;
    RawBytes argb(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means tightly packed rows, the layout adopt passes on.
    if (!png_image_finish_read(&image, nullptr, argb.data(), 0, nullptr)) {
        std::string error = std::string("bad PNG: ") + image.message;
        png_image_free(&image);
        return {nullptr, error};
    }
    return adopt(int(image.width), int(image.height), std::move(argb));
}

struct JpegErrorTrap {
    // Must stay the first member: jpegFail gets a pointer to it and casts that to the whole trap.
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void jpegFail(j_common_ptr info) {
    auto* trap = reinterpret_cast<JpegErrorTrap*>(info->err);
    (*info->err->format_message)(info, trap->message);
    // libjpeg does not expect error_exit to return, and its default ends the process; the jump
    // goes back to decodeJpeg instead.
    std::longjmp(trap->jump, 1);
}

// Replaces the default, which prints warnings to stderr.
void jpegQuiet(j_common_ptr) {}

DecodedPicture decodeJpeg(const uint8_t* bytes, size_t size) {
    // Everything with a destructor lives outside the setjmp scope's reach.
    std::unique_ptr<RawBytes> argb;
    std::string error;
    jpeg_decompress_struct info;
    JpegErrorTrap trap;
    info.err = jpeg_std_error(&trap.manager);
    trap.manager.error_exit = jpegFail;
    trap.manager.output_message = jpegQuiet;
    jpeg_create_decompress(&info);
    if (setjmp(trap.jump) == 0) {
        jpeg_mem_src(&info, const_cast<unsigned char*>(bytes), static_cast<unsigned long>(size));
        jpeg_read_header(&info, TRUE);
        // Goes between reading the header, which sets a default colour space, and starting the
        // decompression, which uses this one. It is a libjpeg-turbo extension that writes four
        // bytes a pixel, alpha first.
        info.out_color_space = JCS_EXT_ARGB;
        jpeg_start_decompress(&info);
        argb = std::make_unique<RawBytes>(size_t(info.output_width) * info.output_height * 4);
        while (info.output_scanline < info.output_height) {
            JSAMPROW row = argb->data() + size_t(info.output_scanline) * info.output_width * 4;
            jpeg_read_scanlines(&info, &row, 1);
        }
        jpeg_finish_decompress(&info);
    } else {
        error = std::string("bad JPEG: ") + trap.message;
    }
    const int width = int(info.output_width);
    const int height = int(info.output_height);
    // Reached on success and after a jump alike, so libjpeg's memory is released on both paths.
    jpeg_destroy_decompress(&info);
    if (!error.empty()) return {nullptr, error};
    return adopt(width, height, std::move(*argb));
}

}  // namespace

PictureHeader readPictureHeader(const uint8_t* bytes, size_t size) {
    if (looksLikePng(bytes, size)) return pngHeader(bytes, size);
    if (looksLikeJpeg(bytes, size)) return jpegHeader(bytes, size);
    return {0, 0, "not a PNG or JPEG picture"};
}

DecodedPicture decodePicture(const uint8_t* bytes, size_t size, int maxSide) {
    const PictureHeader header = readPictureHeader(bytes, size);
    if (!header.ok()) return {nullptr, header.error};
    // The pixel limit matters when a caller allows longer sides: with maxSide 8192, 8000 x 3000 is
    // 24,000,000 pixels and is refused, as the limit is 16,777,216. Exactly 4096 x 4096 passes.
    // The sides are 64-bit, so the product does not overflow.
    if (header.width > maxSide || header.height > maxSide || header.width * header.height > kMaxPicturePixels)
        return {nullptr, tooLarge(header.width, header.height, maxSide)};
    DecodedPicture decoded = looksLikePng(bytes, size) ? decodePng(bytes, size) : decodeJpeg(bytes, size);
    // The decoders read the same header; a picture of another size would slip past the limit.
    if (decoded.bitmap && (decoded.bitmap->width() != header.width || decoded.bitmap->height() != header.height))
        return {nullptr, "picture size differs from its header"};
    return decoded;
}

}  // namespace rt
