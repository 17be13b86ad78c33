#pragma once
// Library sounds played by linkage name. The art library's name -> file table
// says where each sound is; a backend plays it and hands back a channel.
// Positions follow the injectable clock; completion reaches the game from the
// frame loop, never inside the call that started the sound.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/time/scheduler.h"

namespace rt {

struct SoundTransform {
    double volume = 1;  // 0 .. 1
    double pan = 0;     // -1 (left) .. 1 (right)
    bool operator==(const SoundTransform&) const = default;
};

// One playing of a sound.
class SoundChannel {
public:
    virtual ~SoundChannel() = default;
    SoundChannel(const SoundChannel&) = delete;
    SoundChannel& operator=(const SoundChannel&) = delete;

    const std::string& soundName() const { return name_; }
    // Milliseconds into the sound: from the start position, back to it at every
    // loop; held where it was once stopped, at the sound's end once complete.
    int64_t positionMs() const;
    bool playing() const { return state_ == State::Playing; }
    bool completed() const { return state_ == State::Completed; }

    // Silences it at once; its completion never comes.
    void stop();
    const SoundTransform& transform() const { return transform_; }
    // Applies at once, also while it plays.
    void setTransform(SoundTransform transform);
    // Runs once, from the frame loop, when the last loop has played out.
    void onComplete(std::function<void()> callback) { onComplete_ = std::move(callback); }

    int64_t lengthMs() const { return lengthMs_; }
    int loops() const { return loops_; }
    int64_t startMs() const { return startMs_; }
    // Clock reading at which the last loop ends.
    int64_t endsAtMs() const;

protected:
    SoundChannel(std::string name, int64_t lengthMs, int64_t startMs, int loops, SoundTransform transform);
    // Backends: make the device follow.
    virtual void applyTransform(const SoundTransform&) {}
    virtual void halt() {}
    // Backends: the last loop has played out. Marks it complete and runs the callback.
    void finish();
    // Backends: it will never sound again (the backend is going away); no callback.
    void abandon();

private:
    enum class State { Playing, Stopped, Completed };
    int64_t positionAt(int64_t nowMs) const;

    std::string name_;
    int64_t lengthMs_;
    int64_t startMs_;
    int loops_;
    SoundTransform transform_;
    int64_t startedAtMs_;
    int64_t heldPositionMs_ = 0;
    State state_ = State::Playing;
    std::function<void()> onComplete_;
};

using SoundChannelPtr = std::shared_ptr<SoundChannel>;

struct SoundPlayResult {
    SoundChannelPtr channel;  // null when nothing plays
    std::string error;
    bool ok() const { return channel != nullptr; }
};

// Linkage name -> sound file, as the art library lists them (ArtLibrary::soundFiles()).
using SoundTable = std::map<std::string, std::filesystem::path>;

class SoundSystem {
public:
    explicit SoundSystem(SoundTable table) : table_(std::move(table)) {}
    virtual ~SoundSystem() = default;
    SoundSystem(const SoundSystem&) = delete;
    SoundSystem& operator=(const SoundSystem&) = delete;

    bool hasSound(std::string_view name) const { return table_.count(std::string(name)) != 0; }
    // `loops`: how many times it plays in all, each time from startMs (below 1
    // plays once). A name the table lacks, or a
    // file that cannot be played, is an error value and a log line.
    SoundPlayResult play(std::string_view name, int64_t startMs = 0, int loops = 1, SoundTransform transform = {});
    virtual void stopAll() = 0;
    // Whether sounds reach a device.
    virtual bool audible() const = 0;

protected:
    virtual SoundPlayResult start(const std::string& name, const std::filesystem::path& file, int64_t startMs,
                                  int loops, SoundTransform transform) = 0;

private:
    SoundTable table_;
};

// SDL2_mixer on the default audio device; without one, a log line and the silent backend.
std::shared_ptr<SoundSystem> makeDeviceSoundSystem(SoundTable table, Scheduler& scheduler = Scheduler::main());

}  // namespace rt
