/*
 * Tracks the time and state of a sound being played, and starts sounds by looking their names up
 * in a table. A channel's position while playing is worked out from the clock and its start time.
 * stop(), finish() and abandon() do nothing unless the channel is playing; each freezes the
 * position and drops the completion callback, which only finish() runs.
 */
#include "runtime/services/sound.h"

#include <algorithm>

#include "runtime/core/clock.h"
#include "runtime/core/log.h"

namespace rt {

// A loop count below 1 plays once. The transform is taken as given, since play() has already
// limited it.
SoundChannel::SoundChannel(std::string name, int64_t lengthMs, int64_t startMs, int loops, SoundTransform transform)
    : name_(std::move(name)),
      lengthMs_(std::max<int64_t>(lengthMs, 0)),
      startMs_(std::clamp<int64_t>(startMs, 0, lengthMs_)),
      loops_(std::max(loops, 1)),
      transform_(transform),
      startedAtMs_(clock().nowMs()) {}

int64_t SoundChannel::endsAtMs() const { return startedAtMs_ + (lengthMs_ - startMs_) * int64_t(loops_); }

int64_t SoundChannel::positionAt(int64_t nowMs) const {
    // Each loop begins again at startMs_, not at 0. With length 1000, start 200 and two loops, a
    // loop lasts 800 ms: after 900 ms the position is 200 + 100 = 300, and from 1600 ms on it is
    // 1000.
    const int64_t loopMs = lengthMs_ - startMs_;
    const int64_t elapsed = std::max<int64_t>(nowMs - startedAtMs_, 0);
    // The first test also keeps the remainder below from dividing by zero when the start is at the
    // very end.
    if (loopMs <= 0 || elapsed >= loopMs * int64_t(loops_)) return lengthMs_;
    return startMs_ + elapsed % loopMs;
}

int64_t SoundChannel::positionMs() const {
    return state_ == State::Playing ? positionAt(clock().nowMs()) : heldPositionMs_;
}

void SoundChannel::stop() {
    if (state_ != State::Playing) return;
    heldPositionMs_ = positionAt(clock().nowMs());
    state_ = State::Stopped;
    // State and callback are settled before halt(), so a finish() reached from there would return
    // at once.
    onComplete_ = nullptr;
    halt();
}

void SoundChannel::setTransform(SoundTransform transform) {
    transform.volume = std::clamp(transform.volume, 0.0, 1.0);
    transform.pan = std::clamp(transform.pan, -1.0, 1.0);
    transform_ = transform;
    if (state_ == State::Playing) applyTransform(transform_);
}

void SoundChannel::finish() {
    if (state_ != State::Playing) return;
    heldPositionMs_ = lengthMs_;
    state_ = State::Completed;
    // Moved out first: the callback may hold this channel, and may start the sound again.
    std::function<void()> callback = std::move(onComplete_);
    onComplete_ = nullptr;
    if (callback) callback();
}

// Ends the channel as stop() does, but without calling halt().
void SoundChannel::abandon() {
    if (state_ != State::Playing) return;
    heldPositionMs_ = positionAt(clock().nowMs());
    state_ = State::Stopped;
    onComplete_ = nullptr;
}

SoundPlayResult SoundSystem::play(std::string_view name, int64_t startMs, int loops, SoundTransform transform) {
    auto it = table_.find(std::string(name));
    if (it == table_.end()) {
        std::string error = "no sound named \"" + std::string(name) + "\"";
        trace("sound: " + error);
        return {nullptr, error};
    }
    transform.volume = std::clamp(transform.volume, 0.0, 1.0);
    transform.pan = std::clamp(transform.pan, -1.0, 1.0);
    SoundPlayResult result = start(it->first, it->second, startMs, loops, transform);
    if (!result.ok()) trace("sound: " + result.error);
    return result;
}

}  // namespace rt
