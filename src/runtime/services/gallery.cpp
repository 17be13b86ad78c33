/*
 * Saves pictures as JPEG files that appear under their final name only once complete.
 * JpegGallery::add encodes the picture in memory, writes it to a hidden temporary in the target
 * folder, syncs it and then links it to the first free name. Errors come back as text in the
 * result, and a temporary that cannot be written or placed is removed. RecordingGallery keeps the
 * pictures in memory instead.
 */
#include "runtime/services/gallery.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>

namespace rt {
namespace {

constexpr size_t maxStemLength = 100;

// The manager must stay the first member: libjpeg hands back only a pointer to it, which
// jumpOnError casts to the whole struct to reach the jump buffer.
struct JpegErrorJump {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

// libjpeg's own error_exit ends the process, and a replacement must not return to the library.
// This one goes back to the setjmp in encodeJpeg.
[[noreturn]] void jumpOnError(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegErrorJump*>(info->err)->jump, 1); }

// Over white, since JPEG keeps no alpha.
void toRgbRow(const uint8_t* argb, int width, uint8_t* rgb) {
    for (int x = 0; x < width; ++x, argb += 4, rgb += 3) {
        const unsigned a = argb[0];
        // Adding 127 rounds to the nearest value. Black at alpha 128 gives (0 + 255 * 127 + 127) /
        // 255 = 127, and alpha 0 gives 255 whatever the colour.
        for (int c = 0; c < 3; ++c) rgb[c] = uint8_t((argb[c + 1] * a + 255 * (255 - a) + 127) / 255);
    }
}

bool writeAll(int fd, std::span<const uint8_t> bytes) {
    size_t done = 0;
    // write may take only part of the bytes, so the rest is offered again from where it stopped.
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // A return of 0 sets no errno, and the caller builds its message from errno.
        if (n == 0) errno = ENOSPC;
        if (n <= 0) return false;
        done += size_t(n);
    }
    return true;
}

std::string failure(const std::string& what, const std::filesystem::path& file, int error) {
    return what + " " + file.string() + ": " + std::strerror(error);
}

// A fresh hidden name in dir, opened for writing; -1 with errno on failure.
int createTemporary(const std::filesystem::path& dir, std::filesystem::path& temporary) {
    static std::atomic<uint64_t> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        const uint64_t stamp = uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
        temporary = dir / (std::string(JpegGallery::kTemporaryPrefix) + std::to_string(::getpid()) + "-" +
                           std::to_string(counter++) + "-" + std::to_string(stamp % 1000000007) + ".tmp");
        // O_EXCL makes the call fail when the name exists, so no other writer's file is opened.
        // Only that failure is worth another name; others are returned at once.
        int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

// Moves the temporary to the name without replacing anything there: 0, or
// the errno (EEXIST when the name is taken), the temporary then left as it
// was. Hard links first; a filesystem without them gets a rename that
// refuses to replace.
int linkInPlace(const std::filesystem::path& temporary, const std::filesystem::path& file) {
    // link tests and claims the name in one step, so two writers after the same name cannot both
    // get it.
    if (::link(temporary.c_str(), file.c_str()) == 0) {
        ::unlink(temporary.c_str());
        return 0;
    }
    // These three can mean that hard links are not supported here. Anything else, EEXIST included,
    // goes to the caller.
    if (errno != EPERM && errno != EOPNOTSUPP && errno != ENOSYS) return errno;
    if (::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, file.c_str(), RENAME_NOREPLACE) == 0) return 0;
    return errno;
}

// Syncing a file does not cover its entry in the directory, so a new name could be lost in a
// crash. Failures are ignored, as the picture is already in place.
void syncDirectory(const std::filesystem::path& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

// Works byte by byte: a letter of two UTF-8 bytes becomes two underscores, so "é 1" gives "___1".
// Slashes and dots are replaced too, which keeps the stem a single path component.
std::string galleryFileStem(std::string_view pictureName) {
    std::string stem(pictureName.substr(0, maxStemLength));
    for (char& c : stem) {
        const bool keep =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (!keep) c = '_';
    }
    return stem.empty() ? "picture" : stem;
}

std::vector<uint8_t> encodeJpeg(const BitmapData& picture, int quality) {
    const int width = picture.width(), height = picture.height();
    // An empty result means failure, which add tests for.
    if (width <= 0 || height <= 0) return {};
    const std::vector<uint8_t> argb = picture.getBytesArgb();
    // Both vectors are made before setjmp, because a longjmp must not skip the destructor of a C++
    // object.
    std::vector<uint8_t> row(size_t(width) * 3);

    jpeg_compress_struct info{};
    JpegErrorJump error{};
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // The handler and the jump target must be ready before jpeg_create_compress, which can itself
    // fail. As info starts zeroed, destroying it is valid even then.
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = jumpOnError;
    if (setjmp(error.jump)) {
        jpeg_destroy_compress(&info);
        std::free(buffer);
        return {};
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    // Out-of-range values are pulled in: 0 becomes 1 and 150 becomes 100.
    jpeg_set_quality(&info, std::clamp(quality, 1, 100), TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // next_scanline advances with each row written. In a picture 10 pixels wide, row 2 starts
        // at byte 2 * 10 * 4 = 80.
        toRgbRow(argb.data() + size_t(info.next_scanline) * size_t(width) * 4, width, row.data());
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    // libjpeg allocated the buffer with malloc and leaves it to the caller, so it is copied out
    // and then freed.
    std::vector<uint8_t> out(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return out;
}

// An empty writer selects writeAll. Any other must set errno when it returns false, since add
// reads it for the message.
JpegGallery::JpegGallery(std::filesystem::path dir, FileWriter writer)
    : dir_(std::move(dir)), writer_(writer ? std::move(writer) : FileWriter(writeAll)) {}

void JpegGallery::removeStaleTemporaries() const {
    std::error_code ec;
    const auto now = std::filesystem::file_time_type::clock::now();
    for (const auto& entry : std::filesystem::directory_iterator(dir_, ec)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(kTemporaryPrefix) || !name.ends_with(".tmp") || !entry.is_regular_file(ec)) continue;
        const auto written = entry.last_write_time(ec);
        // The age limit spares temporaries that another process may still be writing.
        if (!ec && now - written > kStaleTemporaryAge) std::filesystem::remove(entry.path(), ec);
    }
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
    removeStaleTemporaries();

    std::filesystem::path temporary;
    int fd = createTemporary(dir_, temporary);
    if (fd < 0) {
        result.error = failure("cannot create", temporary, errno);
        return result;
    }
    bool written = writer_(fd, jpeg);
    // Saved at once, because the close and unlink below can overwrite errno.
    int error = errno;
    // Synced before linking, so the final name is not given to data that has yet to reach the
    // disk.
    if (written && ::fsync(fd) != 0) {
        written = false;
        error = errno;
    }
    // Closes the file whether or not the write worked; a close error counts only if nothing failed
    // before, so the first cause is reported.
    if (::close(fd) != 0 && written) {
        written = false;
        error = errno;
    }
    if (!written) {
        ::unlink(temporary.c_str());
        result.error = failure("cannot write", temporary, error);
        return result;
    }

    const std::string stem = galleryFileStem(pictureName);
    // For the stem "cat" this tries cat.jpg, cat-2.jpg and so on up to cat-9999.jpg. A taken name
    // leaves the temporary as it was, ready for the next try.
    for (int n = 1; n < 10000; ++n) {
        std::filesystem::path file = dir_ / (n == 1 ? stem + ".jpg" : stem + "-" + std::to_string(n) + ".jpg");
        error = linkInPlace(temporary, file);
        if (error == EEXIST) continue;
        if (error != 0) {
            ::unlink(temporary.c_str());
            result.error = failure("cannot create", file, error);
            return result;
        }
        syncDirectory(dir_);
        result.ok = true;
        result.file = std::move(file);
        return result;
    }
    ::unlink(temporary.c_str());
    result.error = "no free file name for " + stem + " in " + dir_.string();
    return result;
}

GalleryResult RecordingGallery::add(const BitmapData& picture, std::string_view pictureName, int quality) {
    GalleryResult result;
    if (refuse_) {
        result.error = "gallery refused the picture";
        return result;
    }
    // Stores a clone, so the record does not depend on the caller's bitmap. A refused picture is
    // not recorded.
    added_.push_back({std::string(pictureName), quality, picture.clone()});
    result.ok = true;
    result.file = galleryFileStem(pictureName) + ".jpg";
    return result;
}

}  // namespace rt
