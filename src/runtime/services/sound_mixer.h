#pragma once
// The device backend: SDL2_mixer on the default audio device. Files are decoded
// once per name on first use and kept; each play takes a mixer channel, which
// it holds until the injectable clock reaches its end.
#include <memory>

#include "runtime/services/sound.h"

namespace rt {

class MixerSoundSystem final : public SoundSystem {
public:
    // Null, with a log line, when no audio device can be opened.
    static std::shared_ptr<MixerSoundSystem> open(SoundTable table, Scheduler& scheduler = Scheduler::main());
    ~MixerSoundSystem() override;

    void stopAll() override;
    bool audible() const override { return true; }

    struct Core;

private:
    class Channel;
    MixerSoundSystem(SoundTable table, std::shared_ptr<Core> core, Scheduler& scheduler);
    SoundPlayResult start(const std::string& name, const std::filesystem::path& file, int64_t startMs, int loops,
                          SoundTransform transform) override;
    void completeFinished();

    std::shared_ptr<Core> core_;
    Scheduler& scheduler_;
    TaskId poller_ = 0;
};

}  // namespace rt
