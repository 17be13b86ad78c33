#pragma once
// The picture gallery: adding a bitmap stores it as a JPEG picture.
#include <chrono>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/bitmap_data.h"

namespace rt {

struct GalleryResult {
    bool ok = false;
    std::filesystem::path file;  // the picture written, when ok
    std::string error;           // why not, otherwise
};

class Gallery {
public:
    virtual ~Gallery() = default;
    // quality 1..100 (clamped).
    virtual GalleryResult add(const BitmapData& picture, std::string_view pictureName, int quality) = 0;
};

// Writes <dir>/<name>.jpg, or <name>-2.jpg ... when taken; never replaces a
// file. The name keeps ASCII letters, digits, '-' and '_'; anything else
// becomes '_', so a name cannot reach outside the folder. The picture is
// written whole under a hidden temporary name in the same folder, flushed to
// the disk and only then linked under its name, so a kill or a failure
// mid-write never leaves a torn picture in sight; temporaries a killed run
// left behind are removed by a later save.
class JpegGallery final : public Gallery {
public:
    // Writes all the bytes to the file, or gives false with errno set.
    using FileWriter = std::function<bool(int fd, std::span<const uint8_t> bytes)>;
    // A temporary older than this is a killed run's, never one being written.
    static constexpr std::chrono::seconds kStaleTemporaryAge{60};
    static constexpr std::string_view kTemporaryPrefix = ".gallery-";

    explicit JpegGallery(std::filesystem::path dir, FileWriter writer = {});
    GalleryResult add(const BitmapData& picture, std::string_view pictureName, int quality) override;
    const std::filesystem::path& dir() const { return dir_; }

private:
    void removeStaleTemporaries() const;

    std::filesystem::path dir_;
    FileWriter writer_;
};

// Test double: keeps a copy of every picture added; can be told to refuse.
class RecordingGallery final : public Gallery {
public:
    struct Added {
        std::string name;
        int quality;
        BitmapDataPtr picture;
    };
    GalleryResult add(const BitmapData& picture, std::string_view pictureName, int quality) override;
    void refuse(bool refuse) { refuse_ = refuse; }
    const std::vector<Added>& added() const { return added_; }

private:
    std::vector<Added> added_;
    bool refuse_ = false;
};

// The file stem a picture name gives (without the uniqueness suffix).
std::string galleryFileStem(std::string_view pictureName);
// JPEG bytes of a bitmap; transparent pixels are laid over white. Empty on failure.
std::vector<uint8_t> encodeJpeg(const BitmapData& picture, int quality);

}  // namespace rt
