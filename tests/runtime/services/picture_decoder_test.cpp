/*
 * Checks reading a picture's size from its header, refusing oversized pictures, and decoding on a
 * background thread with a cache. Small helpers build real PNG and JPEG bytes and then damage them
 * or rewrite the claimed size, which shows whether a reader went past the header. The decoder
 * tests submit jobs whose callbacks feed a Results object; the test thread waits on it, then
 * compares pictures, thread ids and the decode count. Those tests read results by index, so they
 * rely on jobs finishing in the order they were submitted.
 */
#include "runtime/services/picture_decoder.h"

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include "runtime/services/gallery.h"
#include "runtime/services/png_picture.h"

namespace rt {
namespace {

using Bytes = std::vector<uint8_t>;
using std::string_literals::operator""s;

Bytes bytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }
Bytes png(int width, int height, uint32_t argb = 0xFF3366CC) { return bytesOf(test::pngOf(width, height, argb)); }
Bytes jpeg(int width, int height) { return encodeJpeg(BitmapData(width, height, false, 0xFF808080), 90); }

// Writes the high byte first, the order JPEG uses for its numbers. Both at and at + 1 must already
// lie inside the vector.
void put16(Bytes& bytes, size_t at, unsigned v) {
    bytes[at] = uint8_t(v >> 8);
    bytes[at + 1] = uint8_t(v);
}

// Offset of the first frame header (SOF0) of a JPEG made by encodeJpeg.
size_t frameHeaderAt(const Bytes& bytes) {
    // The search starts after the two-byte start marker, so a returned 0 can only mean that no
    // frame header was found.
    for (size_t i = 2; i + 1 < bytes.size(); ++i)
        if (bytes[i] == 0xFF && bytes[i + 1] == 0xC0) return i;
    return 0;
}

// A JPEG whose frame header claims width x height, with its image data cut
// to garbage: only a reader that stops at the header can size it.
Bytes jpegClaiming(unsigned width, unsigned height) {
    Bytes bytes = jpeg(16, 16);
    const size_t sof = frameHeaderAt(bytes);
    // Counted from the marker's 0xFF: two bytes of marker, two of length and one of sample
    // precision, so the height starts at 5 and the width follows at 7.
    put16(bytes, sof + 5, height);
    put16(bytes, sof + 7, width);
    // The frame header has to lie in the first half, or the claimed size would be cut away too.
    bytes.resize(bytes.size() / 2);
    bytes.insert(bytes.end(), 64, 0x5A);
    return bytes;
}

// A PNG whose IHDR claims width x height, followed by no image data at all.
Bytes pngClaiming(uint32_t width, uint32_t height) {
    Bytes bytes = png(1, 1);
    for (size_t i = 0; i < 4; ++i) {
        // The width follows the 8-byte signature and the chunk's length and type, 4 bytes each,
        // hence offset 16. The high byte goes first: 70000 is 0x00011170 and is stored as 00 01 11
        // 70.
        bytes[16 + i] = uint8_t(width >> (24 - 8 * i));
        bytes[20 + i] = uint8_t(height >> (24 - 8 * i));
    }
    // 33 bytes are the 8-byte signature plus the IHDR chunk: 4 length, 4 type, 13 data, 4
    // checksum. The checksum still belongs to the 1 x 1 picture, so a header reader that insisted
    // on it would fail these cases.
    bytes.resize(33);
    return bytes;
}

struct HeaderCase {
    const char* name;
    Bytes bytes;
    int64_t width, height;  // 0 x 0: an error naming `error`
    const char* error;
};

class PictureHeaders : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(PictureHeaders, GiveTheSizeWithoutDecodingOrSayWhyNot) {
    const HeaderCase& c = GetParam();
    PictureHeader header = readPictureHeader(c.bytes.data(), c.bytes.size());
    // The width alone selects the error branch, and the expected text need only occur somewhere in
    // the message.
    if (c.width == 0) {
        EXPECT_FALSE(header.ok());
        EXPECT_NE(header.error.find(c.error), std::string::npos) << header.error;
        return;
    }
    ASSERT_TRUE(header.ok()) << header.error;
    EXPECT_EQ(header.width, c.width);
    EXPECT_EQ(header.height, c.height);
}

Bytes withSegmentsBeforeTheFrame() {
    Bytes bytes = jpeg(37, 21);
    // An APP1 segment and fill bytes between the start marker and the rest.
    const Bytes extra = {0xFF, 0xE1, 0x00, 0x06, 'a', 'b', 'c', 'd', 0xFF, 0xFF};
    bytes.insert(bytes.begin() + 2, extra.begin(), extra.end());
    // After the insertion three 0xFF bytes stand in a row, two from extra and one from the next
    // marker. Dropping one leaves a single fill byte before that marker.
    bytes.erase(bytes.begin() + 2 + long(extra.size()) - 1);  // the fill's last 0xFF is the next marker's
    return bytes;
}

Bytes firstBytes(Bytes bytes, size_t count) {
    bytes.resize(count);
    return bytes;
}

Bytes scanBeforeFrame() {
    // A start marker followed directly by a scan header with an empty body: image data would begin
    // before any size was given.
    Bytes bytes = {0xFF, 0xD8, 0xFF, 0xDA, 0x00, 0x02};
    return bytes;
}

// The PNG cut at 20 bytes ends between width and height. The GIF text needs the s suffix, since a
// plain literal would end at its first zero byte when turned into a string.
INSTANTIATE_TEST_SUITE_P(
    Pictures, PictureHeaders,
    ::testing::Values(HeaderCase{"Png", png(3, 2), 3, 2, ""}, HeaderCase{"Jpeg", jpeg(37, 21), 37, 21, ""},
                      HeaderCase{"JpegWithSegmentsAndFillBytes", withSegmentsBeforeTheFrame(), 37, 21, ""},
                      HeaderCase{"DamagedJpegBody", jpegClaiming(5000, 4000), 5000, 4000, ""},
                      HeaderCase{"PngHeaderAlone", pngClaiming(70000, 3), 70000, 3, ""},
                      HeaderCase{"CutJpeg", firstBytes(jpeg(8, 8), 12), 0, 0, "cut short"},
                      HeaderCase{"ScanBeforeFrame", scanBeforeFrame(), 0, 0, "no frame header"},
                      HeaderCase{"CutPng", firstBytes(png(4, 4), 20), 0, 0, "no IHDR"},
                      HeaderCase{"PngOfNoWidth", pngClaiming(0, 5), 0, 0, "a size of 0 x 5"},
                      HeaderCase{"Gif", bytesOf("GIF89a\x01\x00\x01\x00"s), 0, 0, "not a PNG or JPEG"},
                      HeaderCase{"Empty", Bytes{}, 0, 0, "not a PNG or JPEG"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(PictureLimit, APictureOverTheSideLimitIsRefusedFromItsHeaderBeforeAnyDecoding) {
    // Both bodies are damaged: a decoder that ran would answer "bad PNG" or "bad JPEG".
    const std::pair<Bytes, std::string> cases[] = {
        {pngClaiming(3000, 10), "picture too large: 3000 x 10 (at most 2048 a side)"},
        {jpegClaiming(10, 2049), "picture too large: 10 x 2049 (at most 2048 a side)"},
    };
    for (const auto& [bytes, error] : cases) {
        DecodedPicture decoded = decodePicture(bytes.data(), bytes.size(), 2048);
        EXPECT_FALSE(decoded.bitmap);
        EXPECT_EQ(decoded.error, error);
    }
    Bytes fits = png(2048, 3);
    EXPECT_TRUE(decodePicture(fits.data(), fits.size(), 2048).bitmap) << "the limit itself is allowed";
}

// Results of a decoder's jobs, waited for with a bound on real time.
class Results {
public:
    std::function<void(DecodedPicture)> collector() {
        // Runs on the decoder's thread, hence the lock. It captures this, so the Results object
        // must outlive the job. Picture and thread id are added under one lock, which keeps equal
        // indexes on the same job.
        return [this](DecodedPicture picture) {
            std::lock_guard lock(mutex_);
            pictures_.push_back(std::move(picture));
            threads_.push_back(std::this_thread::get_id());
            changed_.notify_all();
        };
    }
    bool await(size_t count) {
        std::unique_lock lock(mutex_);
        // The predicate also covers results that arrived before the wait began. After 20 seconds
        // without enough of them the answer is false, so a stuck decoder fails the test instead of
        // hanging it.
        return changed_.wait_for(lock, std::chrono::seconds(20), [&] { return pictures_.size() >= count; });
    }
    DecodedPicture at(size_t i) {
        std::lock_guard lock(mutex_);
        // Returns a copy, so the caller needs no lock afterwards. An index that has not arrived
        // yet throws std::out_of_range.
        return pictures_.at(i);
    }
    std::thread::id threadOf(size_t i) {
        std::lock_guard lock(mutex_);
        return threads_.at(i);
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<DecodedPicture> pictures_;
    std::vector<std::thread::id> threads_;
};

PictureDecoder::Job job(Bytes bytes, Results& results, int maxSide = 4096) {
    // The third member stays empty; a test that wants a job skipped sets its wanted function
    // afterwards.
    return {std::move(bytes), maxSide, {}, results.collector()};
}

TEST(PictureDecoding, RunsOffTheCallersThreadAndDecodesEqualBytesOnlyOnce) {
    PictureDecoder decoder;
    Results results;
    decoder.decode(job(png(300, 200, 0xFF112233), results));
    decoder.decode(job(png(300, 200, 0xFF112233), results));  // equal bytes, a new download
    decoder.decode(job(png(300, 200, 0xFF445566), results));
    decoder.decode(job(png(300, 200), results, 100));  // over this caller's limit
    ASSERT_TRUE(results.await(4));
    EXPECT_NE(results.threadOf(0), std::this_thread::get_id());
    ASSERT_TRUE(results.at(0).bitmap);
    EXPECT_EQ(results.at(1).bitmap, results.at(0).bitmap) << "the same picture again, not decoded anew";
    ASSERT_TRUE(results.at(2).bitmap);
    EXPECT_EQ(results.at(2).bitmap->getPixel32(5, 5), 0xFF445566u);
    EXPECT_NE(results.at(3).error.find("too large"), std::string::npos);
    // Four jobs cost two decodes: the second is answered from the cache, and the fourth is turned
    // down for its size.
    EXPECT_EQ(decoder.decodeCount(), 2u);
}

TEST(PictureDecoding, TheCacheKeepsWhatItsBudgetHoldsAndSkipsJobsNoLongerWanted) {
    // Room for about one 100 x 100 picture (40,000 bytes of pixels).
    PictureDecoder decoder(60'000);
    Results results;
    // Two pictures need 80,000 bytes, more than the budget of 60,000. The second therefore pushes
    // out the first, and the third job, equal to the first, has to be decoded again.
    for (uint32_t colour : {0xFF000001u, 0xFF000002u, 0xFF000001u}) decoder.decode(job(png(100, 100, colour), results));
    ASSERT_TRUE(results.await(3));
    EXPECT_EQ(decoder.decodeCount(), 3u) << "the first was dropped to make room for the second";

    PictureDecoder::Job unwanted = job(png(50, 50), results);
    unwanted.wanted = [] { return false; };
    decoder.decode(std::move(unwanted));
    // This job is queued behind the unwanted one, so its result shows that the other has had its
    // turn. The fourth result being 60 wide and the count rising only from 3 to 4 prove that the
    // skipped job was neither decoded nor reported.
    decoder.decode(job(png(60, 60), results));
    ASSERT_TRUE(results.await(4));
    EXPECT_EQ(results.at(3).bitmap->width(), 60) << "the unwanted job gave nothing";
    EXPECT_EQ(decoder.decodeCount(), 4u);
}

TEST(PictureDecoding, AForkedProcessGetsADecoderOfItsOwn) {
    Results before;
    PictureDecoder::Job first = job(png(20, 20, 0xFF102030), before);
    // The shared decoder must have finished a job before the fork; otherwise the child would
    // simply create the first one and the test would prove nothing.
    PictureDecoder::shared().decode(std::move(first));
    ASSERT_TRUE(before.await(1));
    pid_t pid = fork();
    if (pid == 0) {
        // The parent's decoder thread does not exist here.
        Results results;
        PictureDecoder::shared().decode(job(png(21, 21, 0xFF102030), results));
        // _exit leaves without running the test framework's or static objects' cleanup in the
        // child. The result travels back as the exit status, 0 for a picture of the right width.
        _exit(results.await(1) && results.at(0).bitmap && results.at(0).bitmap->width() == 21 ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A child killed by a signal fails WIFEXITED, so a crash is not mistaken for success.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

}  // namespace
}  // namespace rt
