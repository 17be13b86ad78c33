/*
 * Runs one worker thread that takes jobs in order of arrival and answers each from a cache or by
 * decoding. decode() and the worker share the queue, the stop flag and the decode count under one
 * mutex; the cache is touched by the worker alone and needs no lock. The mutex is not held while a
 * job's callbacks or the decoding run, so a caller of decode() does not wait for a picture.
 */
#include "runtime/services/picture_decoder.h"

#include <unistd.h>

#include <algorithm>
#include <memory>
#include <string_view>

namespace rt {

// The thread starts inside the initializer list, which works because worker_ is the last member
// declared: the mutex, queue and cache that run() uses exist by then.
PictureDecoder::PictureDecoder(size_t cacheBytes) : cacheBytes_(cacheBytes), worker_([this] { run(); }) {}

PictureDecoder::~PictureDecoder() {
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex, so that the worker cannot test the condition, miss the change and
        // then sleep through the notification.
        stopping_ = true;
    }
    wake_.notify_one();
    worker_.join();
}

PictureDecoder& PictureDecoder::shared() {
    static std::mutex guard;
    static std::unique_ptr<PictureDecoder> decoder;
    static pid_t owner = 0;
    // Kept, never destroyed: see below.
    static std::vector<PictureDecoder*> inherited;
    std::lock_guard lock(guard);
    if (!decoder || owner != ::getpid()) {
        // A forked process has the object but not its thread: it is left alone (its thread
        // cannot be joined here, its lock may be held for ever) and this process gets its own.
        if (decoder) inherited.push_back(decoder.release());
        decoder = std::make_unique<PictureDecoder>();
        owner = ::getpid();
    }
    return *decoder;
}

void PictureDecoder::decode(Job job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

uint64_t PictureDecoder::decodeCount() const {
    std::lock_guard lock(mutex_);
    return decodes_;
}

void PictureDecoder::run() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            // Stopping wins over waiting jobs: they are dropped without a call to their `done`.
            if (stopping_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        if (job.wanted && !job.wanted()) continue;
        DecodedPicture picture = decodeOrReuse(job);
        if (job.done) job.done(std::move(picture));
    }
}

DecodedPicture PictureDecoder::decodeOrReuse(Job& job) {
    // The header decides first: the limit is the caller's, the cache is everyone's.
    const PictureHeader header = readPictureHeader(job.bytes.data(), job.bytes.size());
    // Without this test a bitmap cached for a caller with a larger limit could go to one with a
    // smaller limit. Such a picture bypasses both the cache and the decode count.
    if (!header.ok() || header.width > job.maxSide || header.height > job.maxSide)
        return decodePicture(job.bytes.data(), job.bytes.size(), job.maxSide);

    const size_t hash = std::hash<std::string_view>{}(
        std::string_view(reinterpret_cast<const char*>(job.bytes.data()), job.bytes.size()));
    // The hash only narrows the search; comparing the bytes keeps a collision from giving the
    // wrong picture.
    auto hit = std::find_if(cache_.begin(), cache_.end(),
                            [&](const Cached& c) { return c.hash == hash && c.bytes == job.bytes; });
    if (hit != cache_.end()) {
        // Splicing moves the list node itself, so `hit` stays valid for the line after.
        cache_.splice(cache_.begin(), cache_, hit);
        return hit->picture;
    }
    DecodedPicture picture = decodePicture(job.bytes.data(), job.bytes.size(), job.maxSide);
    {
        std::lock_guard lock(mutex_);
        ++decodes_;
    }
    remember(hash, std::move(job.bytes), picture);
    return picture;
}

void PictureDecoder::remember(size_t hash, std::vector<uint8_t> bytes, const DecodedPicture& picture) {
    // Four bytes a pixel: a 1000 by 500 bitmap costs 2,000,000 plus its downloaded bytes. A result
    // without a bitmap is cached too, at the cost of its bytes alone.
    const size_t pixels = picture.bitmap ? size_t(picture.bitmap->width()) * size_t(picture.bitmap->height()) * 4 : 0;
    const size_t cost = bytes.size() + pixels;
    if (cost > cacheBytes_) return;
    cache_.push_front({hash, std::move(bytes), picture, cost});
    cachedBytes_ += cost;
    // The newest entry fits by itself, so this ends before reaching it.
    while (cachedBytes_ > cacheBytes_) {
        cachedBytes_ -= cache_.back().cost;
        cache_.pop_back();
    }
}

}  // namespace rt
