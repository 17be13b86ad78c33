/*
 * Stands in for a device by keeping a list of channels and writing what happens to them into a
 * shared log of records. start() takes a length from the file's headers, once per name, and the
 * poller calls completeDue() when the clock reaches a channel's end. The channels share ownership
 * of the log, so one that outlives the system can still write to it.
 */
#include "runtime/services/sound_silent.h"

#include <algorithm>

#include "runtime/core/clock.h"
#include "runtime/core/log.h"
#include "runtime/services/sound_length.h"

namespace rt {

class SilentSoundSystem::Channel final : public SoundChannel {
public:
    Channel(std::shared_ptr<std::vector<SoundRecord>> records, std::string name, int64_t lengthMs, int64_t startMs,
            int loops, SoundTransform transform)
        : SoundChannel(std::move(name), lengthMs, startMs, loops, transform), records_(std::move(records)) {
        record(SoundRecord::Kind::Played);
    }

    // Checked again here because the callback of a channel completed earlier in the same pass may
    // have stopped this one. The record comes before finish(), so it precedes whatever the
    // callback records.
    void completeIfDue(int64_t nowMs) {
        if (!playing() || nowMs < endsAtMs()) return;
        record(SoundRecord::Kind::Completed);
        finish();
    }

    void dropSilently() { abandon(); }

private:
    void applyTransform(const SoundTransform&) override { record(SoundRecord::Kind::Transformed); }
    void halt() override { record(SoundRecord::Kind::Stopped); }

    void record(SoundRecord::Kind kind) {
        // A completion is recorded before finish() has marked the channel complete, so its end
        // position is given as the length.
        const int64_t position = kind == SoundRecord::Kind::Completed ? lengthMs() : positionMs();
        records_->push_back({kind, soundName(), clock().nowMs(), position, startMs(), loops(), transform()});
    }

    std::shared_ptr<std::vector<SoundRecord>> records_;
};

SilentSoundSystem::SilentSoundSystem(SoundTable table, Scheduler& scheduler)
    : SoundSystem(std::move(table)), scheduler_(scheduler) {
    poller_ =
        scheduler_.addPoller([this] { completeDue(); },
                             [this] {
                                 // A stopped channel still in the list counts as due now, so that
                                 // completeDue() soon drops it.
                                 int64_t next = kNeverMs;
                                 for (const auto& channel : playing_)
                                     next = std::min(next, channel->playing() ? channel->endsAtMs() : clock().nowMs());
                                 return next;
                             });
}

SilentSoundSystem::~SilentSoundSystem() {
    scheduler_.removePoller(poller_);
    for (auto& channel : playing_) channel->dropSilently();
}

SoundPlayResult SilentSoundSystem::start(const std::string& name, const std::filesystem::path& file, int64_t startMs,
                                         int loops, SoundTransform transform) {
    auto known = lengths_.find(name);
    if (known == lengths_.end()) {
        std::optional<int64_t> length = soundFileLengthMs(file);
        if (!length) {
            // A missing file is an error and is looked for again at the next play. A file that
            // exists but has no known length is cached as 0, so it is logged once.
            if (!std::filesystem::exists(file)) return {nullptr, "sound file missing: " + file.string()};
            trace("sound: length of \"" + name + "\" unknown (" + file.string() + "), taken as 0 ms");
        }
        known = lengths_.emplace(name, length.value_or(0)).first;
    }
    auto channel = std::make_shared<Channel>(records_, name, known->second, startMs, loops, transform);
    playing_.push_back(channel);
    return {channel, {}};
}

void SilentSoundSystem::completeDue() {
    // A completion callback may start sounds; those wait for the next frame.
    std::vector<std::shared_ptr<Channel>> due;
    const int64_t now = clock().nowMs();
    std::erase_if(playing_, [&](const std::shared_ptr<Channel>& c) {
        if (!c->playing()) return true;
        if (now < c->endsAtMs()) return false;
        due.push_back(c);
        return true;
    });
    for (auto& channel : due) channel->completeIfDue(now);
}

void SilentSoundSystem::stopAll() {
    std::vector<std::shared_ptr<Channel>> stopping;
    // Emptying the list first drops the channels at once instead of at the next completeDue().
    stopping.swap(playing_);
    for (auto& channel : stopping) channel->stop();
}

size_t SilentSoundSystem::playingCount() const {
    // Channels stopped one by one stay in the list until completeDue() runs, so its size would
    // count too many.
    return size_t(std::count_if(playing_.begin(), playing_.end(), [](const auto& c) { return c->playing(); }));
}

}  // namespace rt
