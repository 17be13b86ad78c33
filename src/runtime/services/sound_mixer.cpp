/*
 * Plays sounds through SDL2_mixer, while the injectable clock, not the device, decides when each
 * one is over. open() starts the audio and hands its shutdown to a Core; start() decodes or reuses
 * a chunk, cuts a segment from the start position and holds a slot for it. The poller calls
 * completeFinished(), which frees the slots whose end has come and only then runs the completions.
 * Channels refer to the Core weakly, so one kept by the game may outlive the system.
 */
#include "runtime/services/sound_mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <vector>

#include "runtime/core/clock.h"
#include "runtime/core/log.h"
#include "runtime/services/alsa_messages.h"
#include "runtime/services/sound_silent.h"

namespace rt {

namespace {
constexpr int kMixerChannels = 32;
}

// slot_ is the mixer channel it plays on, or -1 when it started at or past its end and has nothing
// on the device.
class MixerSoundSystem::Channel final : public SoundChannel {
public:
    Channel(std::weak_ptr<Core> core, int slot, std::string name, int64_t lengthMs, int64_t startMs, int loops,
            SoundTransform transform)
        : SoundChannel(std::move(name), lengthMs, startMs, loops, transform), core_(std::move(core)), slot_(slot) {}

    void complete() { finish(); }
    void dropSilently() { abandon(); }
    // Pan only lowers the far side: at pan 0.5 left gets 128 and right 255, at 0 both get 255.
    // Volume 0.5 becomes 64 of 128.
    static void applyToSlot(int slot, const SoundTransform& t) {
        Mix_Volume(slot, int(std::lround(t.volume * MIX_MAX_VOLUME)));
        const auto left = Uint8(std::lround(255 * (t.pan <= 0 ? 1 : 1 - t.pan)));
        const auto right = Uint8(std::lround(255 * (t.pan >= 0 ? 1 : 1 + t.pan)));
        Mix_SetPanning(slot, left, right);
    }

private:
    void applyTransform(const SoundTransform& t) override {
        if (slot_ >= 0 && !core_.expired()) applyToSlot(slot_, t);
    }
    void halt() override;

    std::weak_ptr<Core> core_;
    int slot_;
};

struct MixerSoundSystem::Core {
    struct Playing {
        std::shared_ptr<Channel> channel;
        Mix_Chunk* segment;  // points into a cached chunk; freeing it leaves the samples alone
    };
    std::map<std::string, Mix_Chunk*, std::less<>> chunks;
    std::map<int, Playing> slots;
    std::vector<std::shared_ptr<Channel>> endedAtOnce;  // started at or past their end
    int frequency = 0;
    int frameBytes = 0;

    // Each slot is halted before its segment goes, segments go before the chunks whose samples
    // they point into, and all of it before the mixer closes. The weak references have expired by
    // now, so a channel's own halt() finds no Core and leaves slots alone during the loop.
    ~Core() {
        for (auto& [slot, playing] : slots) {
            Mix_HaltChannel(slot);
            Mix_FreeChunk(playing.segment);
            playing.channel->dropSilently();
        }
        for (auto& channel : endedAtOnce) channel->dropSilently();
        for (auto& [name, chunk] : chunks) Mix_FreeChunk(chunk);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    void release(int slot) {
        auto it = slots.find(slot);
        if (it == slots.end()) return;
        Mix_HaltChannel(slot);
        Mix_FreeChunk(it->second.segment);
        slots.erase(it);
    }

    // The lowest slot that no channel holds, or -1.
    int freeSlot() const {
        for (int slot = 0; slot < kMixerChannels; ++slot)
            if (!slots.contains(slot)) return slot;
        return -1;
    }

    // 176400 bytes at 4 bytes a frame and 44100 Hz are 44100 frames, so 1000 ms; a part of a
    // millisecond is dropped.
    int64_t lengthMs(const Mix_Chunk* chunk) const { return int64_t(chunk->alen / frameBytes) * 1000 / frequency; }

    // When the next channel ends: channels end by the clock (completeFinished), not by the device;
    // kNeverMs with nothing playing.
    int64_t nextEndMs() const {
        if (!endedAtOnce.empty()) return clock().nowMs();
        int64_t next = kNeverMs;
        for (const auto& [slot, playing] : slots) next = std::min(next, playing.channel->endsAtMs());
        return next;
    }
};

void MixerSoundSystem::Channel::halt() {
    if (auto core = core_.lock(); core && slot_ >= 0) {
        // The slot may have passed to another channel since, so only the channel that still holds
        // it may release it.
        auto it = core->slots.find(slot_);
        if (it != core->slots.end() && it->second.channel.get() == this) core->release(slot_);
    }
}

std::shared_ptr<MixerSoundSystem> MixerSoundSystem::open(SoundTable table, Scheduler& scheduler) {
    silenceAlsaMessages();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        trace(std::string("WARNING: sound: no audio (") + SDL_GetError() + "), playing silently");
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        trace(std::string("WARNING: sound: no audio device (") + Mix_GetError() + "), playing silently");
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kMixerChannels);
    auto core = std::make_shared<Core>();
    Uint16 format = 0;
    int channels = 0;
    // Sizes follow what the mixer reports, as the device may not run at the rate or channel count
    // asked for. 16-bit stereo gives 2 * 16 / 8 = 4 bytes a frame; the floor of 1 keeps lengthMs()
    // from dividing by zero.
    Mix_QuerySpec(&core->frequency, &format, &channels);
    core->frameBytes = std::max(1, channels * int(SDL_AUDIO_BITSIZE(format)) / 8);
    if (core->frequency <= 0) core->frequency = 44100;
    return std::shared_ptr<MixerSoundSystem>(new MixerSoundSystem(std::move(table), std::move(core), scheduler));
}

MixerSoundSystem::MixerSoundSystem(SoundTable table, std::shared_ptr<Core> core, Scheduler& scheduler)
    : SoundSystem(std::move(table)), core_(std::move(core)), scheduler_(scheduler) {
    poller_ = scheduler_.addPoller([this] { completeFinished(); }, [this] { return core_->nextEndMs(); });
}

// The poller's callbacks use this object, so they are removed before core_ goes.
MixerSoundSystem::~MixerSoundSystem() { scheduler_.removePoller(poller_); }

SoundPlayResult MixerSoundSystem::start(const std::string& name, const std::filesystem::path& file, int64_t startMs,
                                        int loops, SoundTransform transform) {
    auto cached = core_->chunks.find(name);
    if (cached == core_->chunks.end()) {
        Mix_Chunk* chunk = Mix_LoadWAV(file.string().c_str());
        // A failed load is not cached, so the next play of the name tries the file again.
        if (!chunk) return {nullptr, "cannot load \"" + name + "\" from " + file.string() + ": " + Mix_GetError()};
        cached = core_->chunks.emplace(name, chunk).first;
    }
    Mix_Chunk* chunk = cached->second;
    const int64_t lengthMs = core_->lengthMs(chunk);
    loops = std::max(loops, 1);
    // With 4-byte frames at 44100 Hz, 500 ms is frame 22050, byte 88200. Counting in whole frames
    // keeps the cut from splitting a sample or swapping left and right.
    const int64_t startFrame = std::clamp<int64_t>(startMs, 0, lengthMs) * core_->frequency / 1000;
    const Uint32 offset = Uint32(std::min<int64_t>(startFrame * core_->frameBytes,
                                                   int64_t(chunk->alen / core_->frameBytes) * core_->frameBytes));
    // Nothing is left to play, so no slot is taken; completion waits for completeFinished(), which
    // lets the caller set onComplete() first.
    if (offset >= chunk->alen) {
        auto channel = std::make_shared<Channel>(core_, -1, name, lengthMs, startMs, loops, transform);
        core_->endedAtOnce.push_back(channel);
        return {channel, {}};
    }
    // Looping goes back to the start position, so the segment from there is what plays.
    Mix_Chunk* segment = Mix_QuickLoad_RAW(chunk->abuf + offset, chunk->alen - offset);
    if (!segment) return {nullptr, "cannot play \"" + name + "\": " + Mix_GetError()};
    const int slot = core_->freeSlot();
    if (slot < 0) {
        Mix_FreeChunk(segment);
        return {nullptr, "no free channel for \"" + name + "\""};
    }
    // The mixer counts repeats after the first playing: 3 loops are passed as 2.
    if (Mix_PlayChannel(slot, segment, loops - 1) < 0) {
        Mix_FreeChunk(segment);
        return {nullptr, "cannot play \"" + name + "\": " + Mix_GetError()};
    }
    Channel::applyToSlot(slot, transform);
    auto channel = std::make_shared<Channel>(core_, slot, name, lengthMs, startMs, loops, transform);
    core_->slots.emplace(slot, Core::Playing{channel, segment});
    return {channel, {}};
}

// A channel ends by the clock its position follows, not by the device, so that
// completions come at the same time on any machine; a slot stays taken until
// then, even when the device ran ahead.
void MixerSoundSystem::completeFinished() {
    // Callbacks run last, over a list of their own, because they may start or stop sounds and so
    // change slots and endedAtOnce. The slots freed here are already open to them.
    std::vector<std::shared_ptr<Channel>> ended;
    ended.swap(core_->endedAtOnce);
    const int64_t now = clock().nowMs();
    for (auto it = core_->slots.begin(); it != core_->slots.end();) {
        if (now < it->second.channel->endsAtMs()) {
            ++it;
            continue;
        }
        Mix_HaltChannel(it->first);
        Mix_FreeChunk(it->second.segment);
        ended.push_back(it->second.channel);
        it = core_->slots.erase(it);
    }
    for (auto& channel : ended) channel->complete();
}

void MixerSoundSystem::stopAll() {
    // Stopping a channel can erase it from slots through halt(), so the channels are copied out
    // first.
    std::vector<std::shared_ptr<Channel>> stopping;
    for (auto& [slot, playing] : core_->slots) stopping.push_back(playing.channel);
    for (auto& channel : core_->endedAtOnce) stopping.push_back(channel);
    core_->endedAtOnce.clear();
    for (auto& channel : stopping) channel->stop();
}

std::shared_ptr<SoundSystem> makeDeviceSoundSystem(SoundTable table, Scheduler& scheduler) {
    // The table is copied here, so it is still whole for the silent backend when open() returns
    // null.
    if (auto device = MixerSoundSystem::open(table, scheduler)) return device;
    return std::make_shared<SilentSoundSystem>(std::move(table), scheduler);
}

}  // namespace rt
