/*
 * Tests saving pictures as JPEG files: the pixels written, the file names chosen, the errors
 * reported, and what is left on disk after a failed write or a killed process. Each test works in
 * its own scratch folder and judges the result from the files found there. Replacement writers
 * passed to JpegGallery slow a write down or make it fail, and a forked child gives the kill test
 * a process to end halfway.
 */
#include "runtime/services/gallery.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <jpeglib.h>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>
#include <thread>

#include "runtime/services/data_dirs_fixture.h"

namespace rt {
namespace {

namespace fs = std::filesystem;

struct Decoded {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;
};

// The standard libjpeg error manager exits the process on a fatal error, so bytes that are no JPEG
// at all end the test program here.
Decoded decodeJpeg(const std::string& bytes) {
    jpeg_decompress_struct info{};
    jpeg_error_mgr err{};
    info.err = jpeg_std_error(&err);
    jpeg_create_decompress(&info);
    // libjpeg reads straight from the string, which must therefore stay alive until decompression
    // ends.
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    jpeg_read_header(&info, TRUE);
    // Must come after jpeg_read_header, which sets the default output format, and before
    // decompression starts.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    Decoded d{int(info.output_width), int(info.output_height), {}};
    d.rgb.resize(size_t(d.width) * size_t(d.height) * 3);
    while (info.output_scanline < info.output_height) {
        // output_scanline advances with each row read, so it gives both the loop's end and the
        // row's place in the buffer.
        JSAMPROW row = d.rgb.data() + size_t(info.output_scanline) * size_t(d.width) * 3;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return d;
}

TEST(Gallery, WritesAJpegOfThePicture) {
    test::ScratchDir dir;
    BitmapData picture(72, 128, false, 0xffffffff);
    picture.fillRect({0, 0, 36, 128}, 0xffff0000);
    JpegGallery gallery(dir.path() / "lirabelle");
    GalleryResult r = gallery.add(picture, "air.example.game", 100);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.file, dir.path() / "lirabelle" / "air_example_game.jpg");
    Decoded d = decodeJpeg(test::readFile(r.file));
    ASSERT_EQ(d.width, 72);
    ASSERT_EQ(d.height, 128);
    auto px = [&](int x, int y) { return &d.rgb[(size_t(y) * 72 + size_t(x)) * 3]; };
    // Inside the red left half, which ends at x = 35. JPEG is lossy, so the channels are held to
    // bounds and not to exact values.
    EXPECT_GT(px(10, 60)[0], 240);
    EXPECT_LT(px(10, 60)[1], 20);
    EXPECT_GT(px(60, 60)[1], 240);  // white half
}

TEST(Gallery, NamesStayInsideTheFolderAndNeverOverwrite) {
    test::ScratchDir dir;
    fs::path pictures = dir.path() / "pics";
    JpegGallery gallery(pictures);
    BitmapData picture(4, 4);
    // Each byte outside the permitted set becomes one underscore: "../../" gives six, and the two
    // UTF-8 bytes of an accented letter give two. An empty name falls back to "picture".
    const std::pair<const char*, const char*> names[] = {
        {"../../escape", "______escape.jpg"}, {"/etc/passwd", "_etc_passwd.jpg"},
        {"a b\xc3\xa9", "a_b__.jpg"},         {"", "picture.jpg"},
        {"ok-name_1", "ok-name_1.jpg"},       {"..", "__.jpg"},
    };
    for (const auto& [name, expected] : names) {
        GalleryResult r = gallery.add(picture, name, 80);
        ASSERT_TRUE(r.ok) << name << ": " << r.error;
        EXPECT_EQ(r.file, pictures / expected) << name;
    }
    EXPECT_EQ(galleryFileStem(std::string(500, 'x')).size(), 100u);

    // A file that the gallery did not write holds the plain name, so the saves must move on to -2
    // and -3.
    test::writeFile(pictures / "same.jpg", "precious");
    GalleryResult second = gallery.add(picture, "same", 80);
    GalleryResult third = gallery.add(picture, "same", 80);
    EXPECT_EQ(second.file, pictures / "same-2.jpg");
    EXPECT_EQ(third.file, pictures / "same-3.jpg");
    EXPECT_EQ(test::readFile(pictures / "same.jpg"), "precious");
    size_t count = 0;
    for (const auto& e : fs::recursive_directory_iterator(dir.path())) count += e.is_regular_file();
    // Six files from the table, plus same.jpg, same-2.jpg and same-3.jpg.
    EXPECT_EQ(count, std::size(names) + 3);  // nothing written outside pictures/
}

TEST(Gallery, FailureIsReportedToTheCaller) {
    test::ScratchDir dir;
    test::writeFile(dir.path() / "file", "x");
    // The parent is a regular file, so the folder cannot be made.
    JpegGallery gallery(dir.path() / "file" / "lirabelle");
    GalleryResult r = gallery.add(BitmapData(2, 2), "p", 90);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("cannot create"), std::string::npos);

    RecordingGallery fake;
    fake.refuse(true);
    EXPECT_FALSE(fake.add(BitmapData(2, 2), "p", 90).ok);
    EXPECT_TRUE(fake.added().empty());
}

// Files of the folder that a picture viewer shows (not hidden), and the hidden ones.
struct FolderContents {
    std::vector<fs::path> visible, hidden;
};

FolderContents contents(const fs::path& dir) {
    FolderContents out;
    for (const auto& e : fs::directory_iterator(dir))
        (e.path().filename().string().starts_with(".") ? out.hidden : out.visible).push_back(e.path());
    return out;
}

BitmapData noise(int width, int height) {
    BitmapData picture(width, height, false);
    // The fixed seed gives the same picture on each run, and random pixels compress badly, which
    // keeps the file large.
    std::mt19937 random(7);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) picture.setPixel32(x, y, 0xff000000u | (random() & 0xffffffu));
    return picture;
}

TEST(Gallery, AKillDuringSlowedWritesNeverLeavesATornPictureInSight) {
    test::ScratchDir dir;
    const fs::path pictures = dir.path() / "pics";
    const BitmapData picture = noise(300, 300);
    // Encoded with the same pixels and quality that the child uses, so a complete file must match
    // these bytes exactly.
    const std::vector<uint8_t> jpeg = encodeJpeg(picture, 90);
    ASSERT_GT(jpeg.size(), 40'000u);
    const std::string whole(jpeg.begin(), jpeg.end());
    // 2 KB at a time with a pause between: each picture takes some 30 ms or more to write.
    auto slowWriter = [](int fd, std::span<const uint8_t> bytes) {
        for (size_t at = 0; at < bytes.size(); at += 2048) {
            const size_t n = std::min<size_t>(2048, bytes.size() - at);
            // A short write counts as a failure too.
            if (::write(fd, bytes.data() + at, n) != ssize_t(n)) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    };
    size_t picturesSeen = 0;
    for (int round = 0; round < 15; ++round) {
        pid_t pid = fork();
        if (pid == 0) {
            JpegGallery gallery(pictures, slowWriter);
            // The child never leaves this loop, so it cannot return into the test framework and
            // run the remaining tests a second time.
            for (;;) gallery.add(picture, "kill", 90);
        }
        // Spreads the kills over different moments of a write: 20 ms in round 0, then 57, 94 and
        // 41.
        std::this_thread::sleep_for(std::chrono::milliseconds(20 + (round * 37) % 90));
        kill(pid, SIGKILL);
        // Waits for the child to be gone, so nothing changes the folder while it is read.
        waitpid(pid, nullptr, 0);
        // The child may die before it has made the folder.
        if (!fs::exists(pictures)) continue;
        FolderContents now = contents(pictures);
        for (const fs::path& file : now.visible) EXPECT_EQ(test::readFile(file), whole) << "torn: " << file;
        // The folder is kept between rounds, so after the last one this is the total.
        picturesSeen = now.visible.size();
    }
    EXPECT_GT(picturesSeen, 0u) << "some saves must have completed between the kills";

    // The next save removes what killed runs left behind once it is stale, and only then.
    FolderContents before = contents(pictures);
    test::writeFile(pictures / ".gallery-fresh.tmp", "being written");
    // Makes the leftovers look five minutes old, while the fresh file keeps its present time and
    // must survive.
    for (const fs::path& file : before.hidden)
        fs::last_write_time(file, fs::file_time_type::clock::now() - std::chrono::minutes(5));
    JpegGallery gallery(pictures);
    ASSERT_TRUE(gallery.add(picture, "kill", 90).ok);
    FolderContents after = contents(pictures);
    EXPECT_EQ(after.visible.size(), before.visible.size() + 1);
    EXPECT_EQ(after.hidden, std::vector<fs::path>{pictures / ".gallery-fresh.tmp"});
}

TEST(Gallery, AWriteThatFailsLeavesNoFileAtAll) {
    test::ScratchDir dir;
    // Writes half of the bytes and then reports a full disk. The caller must pick up errno for its
    // message and remove the partial file.
    JpegGallery gallery(dir.path(), [](int fd, std::span<const uint8_t> bytes) {
        if (::write(fd, bytes.data(), bytes.size() / 2) < 0) return false;
        errno = ENOSPC;
        return false;
    });
    GalleryResult r = gallery.add(noise(50, 50), "p", 90);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("cannot write"), std::string::npos) << r.error;
    EXPECT_NE(r.error.find(std::strerror(ENOSPC)), std::string::npos) << r.error;
    EXPECT_TRUE(fs::is_empty(dir.path()));
}

}  // namespace
}  // namespace rt
