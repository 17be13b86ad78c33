/*
 * Turns downloaded bytes into a bitmap or an error text. The leading bytes pick the decoder,
 * whatever type the server claimed; each decoder reads the header, refuses too many pixels, then
 * unpacks into one tightly packed ARGB buffer that becomes the bitmap. Libjpeg reports fatal
 * errors through a callback that must not return, so that path jumps back into the decoder, while
 * libpng's simplified API returns a status.
 */
#include "runtime/services/http_picture.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include <jpeglib.h>
#include <png.h>

namespace rt {

namespace {

bool looksLikePng(const uint8_t* bytes, size_t size) {
    static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The size test comes first, so input shorter than the signature is not read past its end.
    return size >= sizeof signature && std::memcmp(bytes, signature, sizeof signature) == 0;
}

bool looksLikeJpeg(const uint8_t* bytes, size_t size) {
    return size >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

std::string tooLarge(int64_t width, int64_t height) {
    return "picture too large: " + std::to_string(width) + " x " + std::to_string(height);
}

DecodedPicture fromArgbBytes(int width, int height, const std::vector<uint8_t>& argb) {
    auto bitmap = std::make_shared<BitmapData>(width, height, true);
    if (!bitmap->setBytesArgb(argb.data(), argb.size())) return {nullptr, "picture size mismatch"};
    return {std::move(bitmap), {}};
}

DecodedPicture decodePng(const uint8_t* bytes, size_t size) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes, size)) return {nullptr, std::string("bad PNG: ") + image.message};
    // Multiplying in 64 bits keeps huge header sizes from overflowing. 5000 x 4000 is 20,000,000
    // pixels and is refused; 8192 x 2048 is exactly 16,777,216 and passes.
    if (int64_t(image.width) * image.height > kMaxPicturePixels) {
        png_image_free(&image);
        return {nullptr, tooLarge(image.width, image.height)};
    }
    image.format = PNG_FORMAT_ARGB;
    std::vector<uint8_t> argb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, argb.data(), 0, nullptr)) {
        std::string error = std::string("bad PNG: ") + image.message;
        // The message lives inside the image struct, so it is copied out before the free.
        png_image_free(&image);
        return {nullptr, error};
    }
    return fromArgbBytes(int(image.width), int(image.height), argb);
}

// The manager must stay the first member: libjpeg hands back only a pointer to it, and jpegFail
// casts that pointer to the whole trap.
struct JpegErrorTrap {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void jpegFail(j_common_ptr info) {
    auto* trap = reinterpret_cast<JpegErrorTrap*>(info->err);
    (*info->err->format_message)(info, trap->message);
    std::longjmp(trap->jump, 1);
}

void jpegQuiet(j_common_ptr) {}

DecodedPicture decodeJpeg(const uint8_t* bytes, size_t size) {
    // Everything with a destructor lives outside the setjmp scope's reach.
    std::vector<uint8_t> argb;
    std::string error;
    jpeg_decompress_struct info;
    JpegErrorTrap trap;
    // The error manager has to be in place before the decompressor is created, since creation
    // itself can report errors through it.
    info.err = jpeg_std_error(&trap.manager);
    trap.manager.error_exit = jpegFail;
    trap.manager.output_message = jpegQuiet;
    jpeg_create_decompress(&info);
    if (setjmp(trap.jump) == 0) {
        jpeg_mem_src(&info, const_cast<unsigned char*>(bytes), static_cast<unsigned long>(size));
        jpeg_read_header(&info, TRUE);
        if (int64_t(info.image_width) * info.image_height > kMaxPicturePixels) {
            error = tooLarge(info.image_width, info.image_height);
        } else {
            // Asks libjpeg-turbo for the byte order the bitmap takes, with alpha filled as opaque.
            // It must be set after the header is read, which resets it to a default.
            info.out_color_space = JCS_EXT_ARGB;
            jpeg_start_decompress(&info);
            argb.resize(size_t(info.output_width) * info.output_height * 4);
            while (info.output_scanline < info.output_height) {
                // Rows are packed without padding: at width 100, scanline 3 starts at byte 3 * 100
                // * 4 = 1200.
                JSAMPROW row = argb.data() + size_t(info.output_scanline) * info.output_width * 4;
                jpeg_read_scanlines(&info, &row, 1);
            }
            jpeg_finish_decompress(&info);
        }
    } else {
        error = std::string("bad JPEG: ") + trap.message;
    }
    const int width = int(info.output_width);
    const int height = int(info.output_height);
    // Success, refusal and the jump all reach this call, which frees what libjpeg allocated; the
    // output size is therefore copied out just before.
    jpeg_destroy_decompress(&info);
    if (!error.empty()) return {nullptr, error};
    return fromArgbBytes(width, height, argb);
}

}  // namespace

DecodedPicture decodePicture(const uint8_t* bytes, size_t size) {
    if (looksLikePng(bytes, size)) return decodePng(bytes, size);
    if (looksLikeJpeg(bytes, size)) return decodeJpeg(bytes, size);
    return {nullptr, "not a PNG or JPEG picture"};
}

}  // namespace rt
