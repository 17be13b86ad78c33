#pragma once
// The backend for tests and the headless driver: nothing sounds, and every
// play, stop, volume change and completion is recorded. A sound's length comes
// from its file header; completion follows the clock.
#include <memory>
#include <vector>

#include "runtime/services/sound.h"

namespace rt {

struct SoundRecord {
    enum class Kind { Played, Stopped, Transformed, Completed };
    Kind kind;
    std::string name;
    int64_t atMs;  // clock reading
    int64_t positionMs;
    int64_t startMs;
    int loops;
    SoundTransform transform;
};

class SilentSoundSystem final : public SoundSystem {
public:
    explicit SilentSoundSystem(SoundTable table, Scheduler& scheduler = Scheduler::main());
    ~SilentSoundSystem() override;

    void stopAll() override;
    bool audible() const override { return false; }

    const std::vector<SoundRecord>& records() const { return *records_; }
    void clearRecords() { records_->clear(); }
    // Channels that have neither completed nor been stopped.
    size_t playingCount() const;

private:
    class Channel;
    SoundPlayResult start(const std::string& name, const std::filesystem::path& file, int64_t startMs, int loops,
                          SoundTransform transform) override;
    void completeDue();

    Scheduler& scheduler_;
    TaskId poller_ = 0;
    std::shared_ptr<std::vector<SoundRecord>> records_ = std::make_shared<std::vector<SoundRecord>>();
    std::map<std::string, int64_t, std::less<>> lengths_;
    std::vector<std::shared_ptr<Channel>> playing_;
};

}  // namespace rt
