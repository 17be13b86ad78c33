/*
 * Turns bitmaps into JPEG files under names that are still free. JpegGallery encodes the whole
 * picture in memory first, then creates the folder and file, so a picture that fails to encode
 * leaves nothing on disk. RecordingGallery skips encoding and disk and only remembers what it was
 * given.
 */
#include "runtime/services/gallery.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>

namespace rt {
namespace {

// Leaves room for the longest suffix: 100 characters plus "-9999.jpg" make 109.
constexpr size_t maxStemLength = 100;

// `manager` must stay the first member, because jumpOnError casts the library's pointer to it back
// to the whole struct.
struct JpegErrorJump {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

// libjpeg does not expect error_exit to return, and its default handler ends the process. Jumping
// back to encodeJpeg turns the error into an empty result.
[[noreturn]] void jumpOnError(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JpegErrorJump*>(info->err)->jump, 1);
}

// Over white, since JPEG keeps no alpha.
void toRgbRow(const uint8_t* argb, int width, uint8_t* rgb) {
    for (int x = 0; x < width; ++x, argb += 4, rgb += 3) {
        const unsigned a = argb[0];
        // Blends straight alpha, with 127 added to round to nearest. Black at alpha 128 gives (0 +
        // 255 * 127 + 127) / 255 = 127, and alpha 0 gives 255.
        for (int c = 0; c < 3; ++c) rgb[c] = uint8_t((argb[c + 1] * a + 255 * (255 - a) + 127) / 255);
    }
}

bool writeAll(int fd, const std::vector<uint8_t>& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        // A signal that interrupts the call before any byte is written is retried; a short write
        // just moves `done` forward.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += size_t(n);
    }
    return true;
}

}  // namespace

// Works on bytes, so a two-byte UTF-8 letter becomes two underscores. "My pic.1" gives "My_pic_1".
std::string galleryFileStem(std::string_view pictureName) {
    std::string stem(pictureName.substr(0, maxStemLength));
    for (char& c : stem) {
        const bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                          c == '-' || c == '_';
        if (!keep) c = '_';
    }
    return stem.empty() ? "picture" : stem;
}

std::vector<uint8_t> encodeJpeg(const BitmapData& picture, int quality) {
    const int width = picture.width(), height = picture.height();
    if (width <= 0 || height <= 0) return {};
    const std::vector<uint8_t> argb = picture.getBytesArgb();
    // Built before setjmp, like argb, so a jump back does not skip its destructor.
    std::vector<uint8_t> row(size_t(width) * 3);

    jpeg_compress_struct info{};
    JpegErrorJump error{};
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = jumpOnError;
    if (setjmp(error.jump)) {
        jpeg_destroy_compress(&info);
        std::free(buffer);
        return {};
    }
    jpeg_create_compress(&info);
    // The library allocates the output and may move it as it grows, so buffer and size are final
    // only after jpeg_finish_compress. Freeing it is left to this function.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // Needs in_color_space to be set already, and resets the quality, so it comes before
    // jpeg_set_quality.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, std::clamp(quality, 1, 100), TRUE);
    jpeg_start_compress(&info, TRUE);
    // jpeg_write_scanlines advances next_scanline, which ends the loop.
    while (info.next_scanline < info.image_height) {
        toRgbRow(argb.data() + size_t(info.next_scanline) * size_t(width) * 4, width, row.data());
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    std::vector<uint8_t> out(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return out;
}

GalleryResult JpegGallery::add(const BitmapData& picture, std::string_view pictureName, int quality) {
    GalleryResult result;
    std::vector<uint8_t> jpeg = encodeJpeg(picture, quality);
    if (jpeg.empty()) {
        result.error = "the picture cannot be encoded";
        return result;
    }
    std::error_code ec;
    std::filesystem::create_directories(dir_, ec);
    if (ec) {
        result.error = "cannot create " + dir_.string() + ": " + ec.message();
        return result;
    }
    const std::string stem = galleryFileStem(pictureName);
    for (int n = 1; n < 10000; ++n) {
        std::filesystem::path file = dir_ / (n == 1 ? stem + ".jpg" : stem + "-" + std::to_string(n) + ".jpg");
        // O_EXCL makes the test for a free name and the creation one step, so two writers cannot
        // both take the same name.
        int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) {
            result.error = "cannot create " + file.string() + ": " + std::strerror(errno);
            return result;
        }
        const bool written = writeAll(fd, jpeg);
        // Saved because close may change errno.
        const int writeErrno = errno;
        // A failing close counts as a failed write, since some file systems report write errors
        // only then.
        if (::close(fd) != 0 || !written) {
            ::unlink(file.c_str());  // our own half-written file
            result.error = "cannot write " + file.string() + ": " + std::strerror(written ? errno : writeErrno);
            return result;
        }
        result.ok = true;
        result.file = std::move(file);
        return result;
    }
    result.error = "no free file name for " + stem + " in " + dir_.string();
    return result;
}

// Keeps the name and quality as passed, not cleaned or clamped; the returned path names a file
// that is not created.
GalleryResult RecordingGallery::add(const BitmapData& picture, std::string_view pictureName, int quality) {
    GalleryResult result;
    if (refuse_) {
        result.error = "gallery refused the picture";
        return result;
    }
    added_.push_back({std::string(pictureName), quality, picture.clone()});
    result.ok = true;
    result.file = galleryFileStem(pictureName) + ".jpg";
    return result;
}

}  // namespace rt
