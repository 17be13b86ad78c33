#pragma once
// Decodes downloaded pictures on a thread of its own, one at a time, so that
// the frame loop never waits for them and only one picture's pixels are
// being made at once. Bytes equal to bytes decoded before give the same
// bitmap again from a cache, without decoding, while the cache holds them;
// the bitmaps it gives are shared and must not be drawn into.
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <list>
#include <mutex>
#include <thread>
#include <vector>

#include "runtime/services/http_picture.h"

namespace rt {

class PictureDecoder {
public:
    struct Job {
        std::vector<uint8_t> bytes;
        int maxSide = kDefaultMaxPictureSide;
        // Both run on the decoder's thread: `wanted` is asked before decoding
        // (false skips the job); `done` must only hand the result over.
        std::function<bool()> wanted;
        std::function<void(DecodedPicture)> done;
    };

    static constexpr size_t kDefaultCacheBytes = 64u << 20;

    explicit PictureDecoder(size_t cacheBytes = kDefaultCacheBytes);
    // Finishes the job under way; the others are dropped.
    ~PictureDecoder();
    PictureDecoder(const PictureDecoder&) = delete;
    PictureDecoder& operator=(const PictureDecoder&) = delete;

    void decode(Job job);

    // The process's decoder, started at its first use.
    static PictureDecoder& shared();

    // Pictures decoded so far, cache hits and refusals from the header not counted.
    uint64_t decodeCount() const;

private:
    struct Cached {
        size_t hash;
        std::vector<uint8_t> bytes;
        DecodedPicture picture;
        size_t cost;
    };

    void run();
    DecodedPicture decodeOrReuse(Job& job);
    void remember(size_t hash, std::vector<uint8_t> bytes, const DecodedPicture& picture);

    const size_t cacheBytes_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    bool stopping_ = false;
    uint64_t decodes_ = 0;
    // The decoder thread's own: most recently used first.
    std::list<Cached> cache_;
    size_t cachedBytes_ = 0;
    std::thread worker_;
};

}  // namespace rt
