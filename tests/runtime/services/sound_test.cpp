/*
 * Checks reading a sound's length from its file header, then playing sounds through a silent
 * backend and through an SDL mixer backend. The helpers at the top build small WAV and Ogg files
 * in memory, and the base fixture writes them to a scratch folder that the sound tables point
 * into. Playback tests share two globals, the runtime clock and the main Scheduler, so the
 * fixtures install and restore them around every test. Completions arrive when the Scheduler is
 * pumped, so a test moves or waits out the time, pumps, and then looks at the channel.
 */
#include "runtime/services/sound.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "runtime/core/clock.h"
#include "runtime/core/log.h"
#include "runtime/services/sound_length.h"
#include "runtime/services/sound_mixer.h"
#include "runtime/services/sound_silent.h"

namespace rt {
namespace {

namespace fs = std::filesystem;
using std::string_literals::operator""s;

// Appends the low `bytes` bytes of the value, lowest first: 300 (0x012C) in two bytes becomes 2C
// 01. Higher bits are dropped, which is how a negative sample cast to uint64_t still comes out as
// 16-bit two's complement: -300 becomes D4 FE.
void putLittle(std::string& out, uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += char((value >> (8 * i)) & 0xFF);
}

// A 16-bit PCM WAV of a quiet tone. `claimedExtra` makes the header promise more data than the file holds.
std::string wavBytes(int64_t ms, int rate, int channels, uint32_t claimedExtra = 0) {
    // Rounds down to whole frames, so the file can be slightly shorter than asked: 250 ms at 22050
    // Hz is 5512.5 frames, stored as 5512, which reads back as 249 ms.
    const uint32_t frames = uint32_t(ms * rate / 1000);
    const uint32_t dataBytes = frames * uint32_t(channels) * 2;
    std::string out = "RIFF";
    putLittle(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    putLittle(out, 16, 4);
    putLittle(out, 1, 2);
    putLittle(out, uint64_t(channels), 2);
    putLittle(out, uint64_t(rate), 4);
    putLittle(out, uint64_t(rate) * uint64_t(channels) * 2, 4);
    putLittle(out, uint64_t(channels) * 2, 2);
    putLittle(out, 16, 2);
    out += "data";
    // Only this size field takes the extra; the RIFF size above stays true to the bytes written.
    // With 500 ms at 8000 Hz mono the file holds 8000 data bytes whatever this field claims.
    putLittle(out, dataBytes + claimedExtra, 4);
    // Flips sign every 20 samples, counted across interleaved channels, so a stereo file flips
    // every 10 frames.
    for (uint32_t i = 0; i < frames * uint32_t(channels); ++i) putLittle(out, (i / 20) % 2 ? 300 : uint64_t(-300), 2);
    return out;
}

// Two Ogg pages: the Vorbis identification header, then a last page with the stream's sample count.
std::string oggVorbisBytes(uint32_t rate, uint64_t samples) {
    auto page = [](uint64_t granule, const std::string& packet) {
        std::string p = "OggS";
        // The zero bytes go in as single chars because appending a literal "\0" would stop at its
        // terminator and add nothing.
        p += '\0';
        p += '\0';
        putLittle(p, granule, 8);
        putLittle(p, 1, 4);  // serial
        putLittle(p, 0, 4);  // sequence
        putLittle(p, 0, 4);  // checksum (not read)
        p += char(1);
        // The page has one segment, so this one byte is the whole packet length. Ogg reads 255 as
        // "continued in the next segment", so packets here must stay under 255 bytes.
        p += char(packet.size());
        return p + packet;
    };
    std::string ident = "\x01vorbis";
    putLittle(ident, 0, 4);
    ident += char(2);
    putLittle(ident, rate, 4);
    ident += std::string(15, '\0');
    return page(0, ident) + page(samples, std::string(10, 'a'));
}

class SoundFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep test programs running side by side out of each
        // other's folders.
        dir = fs::temp_directory_path() / ("lirabelle-sound-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path write(const std::string& name, const std::string& bytes) {
        fs::path file = dir / name;
        // The temporary stream closes at the end of this statement, so the bytes are on file
        // before the path is handed to a reader.
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }

    fs::path dir;
};

using SoundLength = SoundFiles;

TEST_F(SoundLength, ComesFromTheHeader) {
    struct Case {
        const char* name;
        std::string bytes;
        std::optional<int64_t> ms;
    };
    // The Ogg length is samples over rate: 88200 / 44100 is 2000 ms. The short WAV needs its `s`
    // suffix, since a plain literal would be cut at the first zero byte.
    const Case cases[] = {
        {"mono.wav", wavBytes(1000, 8000, 1), 1000},
        {"stereo.wav", wavBytes(250, 22050, 2), 249},  // whole frames only
        {"streamed.wav", wavBytes(500, 8000, 1, 0xFFFF0000u), 500},
        {"song.ogg", oggVorbisBytes(44100, 88200), 2000},
        {"noise.mp3", std::string(400, '\x55'), std::nullopt},
        {"short.wav", "RIFF\x04\0\0\0WAVE"s, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(soundFileLengthMs(write(c.name, c.bytes)), c.ms) << c.name;
    EXPECT_EQ(soundFileLengthMs(dir / "absent.wav"), std::nullopt);
}

class SilentSound : public SoundFiles {
protected:
    // The folder must exist before the tick is written, and the manual clock must be in place
    // before the sound system is built. "ghost" is listed in the table but its file is never
    // created.
    void SetUp() override {
        SoundFiles::SetUp();
        setClock(clock_);
        Scheduler::main().reset();
        table["tick"] = write("tick.wav", wavBytes(1000, 8000, 1));
        table["ghost"] = dir / "missing.wav";
        sounds = std::make_unique<SilentSoundSystem>(table);
    }
    // Drops the sound system while its clock and Scheduler are still in place, then puts the
    // system clock back so that later tests do not inherit a stopped one.
    void TearDown() override {
        sounds.reset();
        Scheduler::main().reset();
        setClock(std::make_shared<SystemClock>());
        SoundFiles::TearDown();
    }
    // Takes an absolute time, not a step. The clock is set first because the Scheduler judges what
    // is due by it.
    void at(int64_t ms) {
        clock_->set(ms);
        Scheduler::main().runDue();
        Scheduler::main().runPollers();
    }
    std::vector<SoundRecord::Kind> kinds() const {
        std::vector<SoundRecord::Kind> out;
        for (const SoundRecord& r : sounds->records()) out.push_back(r.kind);
        return out;
    }

    std::shared_ptr<ManualClock> clock_ = std::make_shared<ManualClock>();
    SoundTable table;
    std::unique_ptr<SilentSoundSystem> sounds;
};

using Kind = SoundRecord::Kind;

TEST_F(SilentSound, LoopsReturnToTheStartAndCompleteOnceAfterTheLast) {
    struct Case {
        int64_t startMs;
        int loops;
        int64_t probeMs;
        int64_t position;
        int64_t endsAt;
    };
    const Case cases[] = {
        {0, 1, 999, 999, 1000},
        {0, 3, 1500, 500, 3000},
        {400, 2, 700, 500, 1200},  // each loop plays 400..1000
        {0, 0, 10, 10, 1000},      // 0 plays once, as 1
    };
    // Takes the 400 ms start with two loops as an example: each pass lasts 600 ms, so 700 ms is
    // 100 ms into the second pass, at position 500, and the end falls at 1200. The clock goes back
    // to 0 for each case, and the last jump of 5000 ms would show a second completion.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.startMs << " x" << c.loops);
        clock_->set(0);
        int completions = 0;
        SoundPlayResult played = sounds->play("tick", c.startMs, c.loops);
        ASSERT_TRUE(played.ok()) << played.error;
        played.channel->onComplete([&] { ++completions; });
        at(c.probeMs);
        EXPECT_EQ(played.channel->positionMs(), c.position);
        at(c.endsAt - 1);
        EXPECT_TRUE(played.channel->playing());
        EXPECT_EQ(completions, 0);
        at(c.endsAt);
        EXPECT_TRUE(played.channel->completed());
        EXPECT_EQ(played.channel->positionMs(), 1000);
        at(c.endsAt + 5000);
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(SilentSound, TheFrameLoopMayRestUntilTheFirstSoundEnds) {
    clock_->set(100);
    EXPECT_EQ(Scheduler::main().nextWorkMs(), kNeverMs);
    SoundChannelPtr longer = sounds->play("tick", 0, 3).channel;
    SoundChannelPtr shorter = sounds->play("tick", 400, 1).channel;
    ASSERT_TRUE(longer && shorter);
    // The shorter sound has 600 ms left from time 100, so it ends at 700; the longer one runs
    // three full seconds, to 3100.
    EXPECT_EQ(Scheduler::main().nextWorkMs(), 700);
    at(700);
    EXPECT_TRUE(shorter->completed());
    EXPECT_EQ(Scheduler::main().nextWorkMs(), 3100);
    longer->stop();
    at(800);
    EXPECT_EQ(Scheduler::main().nextWorkMs(), kNeverMs);
}

TEST_F(SilentSound, StopHoldsThePositionAndNoCompletionFollows) {
    bool completed = false;
    SoundChannelPtr channel = sounds->play("tick", 0, INT_MAX).channel;
    channel->onComplete([&] { completed = true; });
    at(2300);
    channel->stop();
    at(2900);
    EXPECT_EQ(channel->positionMs(), 300);
    EXPECT_FALSE(channel->playing());
    channel->stop();  // twice is harmless
    // Widened before multiplying, as INT_MAX * 1000 overflows an int. The time lies past the end
    // of all the loops, where an unstopped channel would have completed.
    at(int64_t(INT_MAX) * 1000 + 1);
    EXPECT_FALSE(completed);
    // One Stopped record for two stop calls: the second leaves no trace.
    EXPECT_EQ(kinds(), (std::vector<Kind>{Kind::Played, Kind::Stopped}));
    EXPECT_EQ(sounds->records().back().positionMs, 300);
}

TEST_F(SilentSound, VolumeChangesWhilePlayingWithoutRestarting) {
    SoundChannelPtr music = sounds->play("tick", 0, INT_MAX, {0.5, 0}).channel;
    at(1200);
    music->setTransform({0, 0});
    at(1300);
    music->setTransform({2.0, -3});  // held to the valid range
    // 1300 ms into a 1000 ms loop is position 300; a restart at either volume change would give
    // 100 or 0.
    EXPECT_EQ(music->positionMs(), 300);
    EXPECT_TRUE(music->playing());
    ASSERT_EQ(kinds(), (std::vector<Kind>{Kind::Played, Kind::Transformed, Kind::Transformed}));
    EXPECT_EQ(sounds->records()[0].transform.volume, 0.5);
    EXPECT_EQ(sounds->records()[1].transform.volume, 0);
    EXPECT_EQ(sounds->records()[1].atMs, 1200);
    EXPECT_EQ(sounds->records()[2].transform, (SoundTransform{1, -1}));
}

TEST_F(SilentSound, MissingSoundsAreErrorValuesWithALogLine) {
    LogCapture log;
    for (const char* name : {"nothing", "ghost"}) {
        SoundPlayResult played = sounds->play(name);
        EXPECT_FALSE(played.ok()) << name;
        EXPECT_FALSE(played.error.empty());
        EXPECT_TRUE(log.contains("sound: ")) << name;
        // Cleared so that the second name cannot pass on the line logged for the first.
        log.clear();
    }
    EXPECT_TRUE(sounds->records().empty());
    EXPECT_FALSE(sounds->hasSound("nothing"));
}

TEST_F(SilentSound, CompletionComesFromTheFrameLoopEvenWhenImmediate) {
    bool completed = false;
    SoundChannelPtr channel = sounds->play("tick", 5000).channel;  // starts past its end
    channel->onComplete([&] { completed = true; });
    EXPECT_FALSE(completed);
    // No time needs to pass, just a pump. The gap between play and pump is what lets a caller
    // attach its handler before the completion fires.
    at(0);
    EXPECT_TRUE(completed);
}

TEST_F(SilentSound, ACompletionHandlerMayPlayAgain) {
    // A music loop made of single plays, each started by the last one's completion.
    int plays = 0;
    std::function<void()> again = [&] {
        ++plays;
        // The test keeps no pointer to the channel, so the chain goes on only if the sound is kept
        // alive elsewhere until it completes.
        sounds->play("tick").channel->onComplete(again);
    };
    again();
    // Steps of 100 land exactly on each end, so plays start at 0, 1000, 2000 and 3000, and the
    // fourth is still running at 3500.
    for (int64_t t = 0; t <= 3500; t += 100) at(t);
    EXPECT_EQ(plays, 4);
    EXPECT_EQ(sounds->playingCount(), 1u);
}

TEST_F(SilentSound, StopAllStopsEveryChannel) {
    SoundChannelPtr a = sounds->play("tick").channel;
    SoundChannelPtr b = sounds->play("tick", 0, 5).channel;
    sounds->stopAll();
    EXPECT_FALSE(a->playing());
    EXPECT_FALSE(b->playing());
    EXPECT_EQ(sounds->playingCount(), 0u);
}

// The device backend on SDL's dummy driver, which plays in real time to nowhere.
class MixerSound : public SoundFiles {
protected:
    // Uses the system clock because the dummy driver consumes audio in real time. The driver
    // variable must be set before the mixer opens, when SDL picks its driver.
    void SetUp() override {
        SoundFiles::SetUp();
        setClock(std::make_shared<SystemClock>());
        Scheduler::main().reset();
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        table["blip"] = write("blip.wav", wavBytes(120, 22050, 1));
        table["long"] = write("long.wav", wavBytes(5000, 22050, 2));
        table["junk"] = write("junk.wav", "RIFF not really");
        sounds = MixerSoundSystem::open(table);
        // GoogleTest still runs TearDown after a skip, so that must cope with a null sound system.
        if (!sounds) GTEST_SKIP() << "SDL has no dummy audio driver here";
    }
    void TearDown() override {
        sounds.reset();
        setClock(std::make_shared<SystemClock>());
        ::unsetenv("SDL_AUDIODRIVER");
        Scheduler::main().reset();
        SoundFiles::TearDown();
    }
    // Pumps the Scheduler about every 5 ms until the condition holds or the time is up. The
    // deadline uses steady_clock, so it does not depend on the runtime clock a test installs. The
    // condition is asked once more at the end, so a result from the last pump counts.
    bool pumpUntil(const std::function<bool()>& done, int maxMs) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(maxMs);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            Scheduler::main().runDue();
            Scheduler::main().runPollers();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return done();
    }

    SoundTable table;
    std::shared_ptr<MixerSoundSystem> sounds;
};

TEST_F(MixerSound, PlaysLoopsAndCompletes) {
    EXPECT_TRUE(sounds->audible());
    int completions = 0;
    SoundPlayResult played = sounds->play("blip", 0, 2);
    ASSERT_TRUE(played.ok()) << played.error;
    EXPECT_EQ(played.channel->lengthMs(), 120);
    played.channel->onComplete([&] { ++completions; });
    const auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(pumpUntil([&] { return completions > 0; }, 3000));
    // Two loops of 120 ms take 240; a single pass would fall well short of 200. The slack covers
    // the time between play and the start of this measurement.
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(200));
    EXPECT_EQ(completions, 1);
}

TEST_F(MixerSound, TheFrameLoopMayRestUntilASoundEnds) {
    EXPECT_EQ(Scheduler::main().nextWorkMs(), kNeverMs);
    const int64_t started = clock().nowMs();
    SoundChannelPtr channel = sounds->play("long", 0, 1).channel;
    ASSERT_TRUE(channel);
    const int64_t due = Scheduler::main().nextWorkMs();
    EXPECT_EQ(due, channel->endsAtMs()) << "no polling every frame while it plays";
    EXPECT_GT(due, started + 4000);
    channel->stop();
    // Nothing is pumped after the stop, so the stop itself has to withdraw the pending wake-up.
    EXPECT_EQ(Scheduler::main().nextWorkMs(), kNeverMs);
}

TEST_F(MixerSound, StopAndVolumeActOnAPlayingChannel) {
    bool completed = false;
    SoundChannelPtr channel = sounds->play("long", 1000, 1, {0.8, 0}).channel;
    ASSERT_TRUE(channel);
    channel->onComplete([&] { completed = true; });
    channel->setTransform({0.1, 0.7});
    EXPECT_EQ(channel->transform(), (SoundTransform{0.1, 0.7}));
    EXPECT_TRUE(channel->playing());
    EXPECT_GE(channel->positionMs(), 1000);
    channel->stop();
    // A condition that is never true turns this into a plain 100 ms of pumping. The sound had
    // about 4 seconds left, so a completion in that window could only come from the stop.
    pumpUntil([] { return false; }, 100);
    EXPECT_FALSE(completed);
}

TEST_F(MixerSound, ChannelsRunOutAndAreHandedOutAgainOnceFree) {
    // The channels end by the clock, whatever the device has played meanwhile.
    auto manual = std::make_shared<ManualClock>();
    setClock(manual);
    int done = 0;
    auto playAll = [&] {
        int started = 0;
        // Starts 120 ms blips at 100, leaving 20 ms each, until a play returns no channel. The
        // count is thus found by running out rather than written into the test.
        while (SoundChannelPtr blip = sounds->play("blip", 100).channel) {
            blip->onComplete([&] { ++done; });
            ++started;
        }
        return started;
    };
    auto poll = [] {
        Scheduler::main().runDue();
        Scheduler::main().runPollers();
    };
    const int first = playAll();
    EXPECT_GT(first, 0);
    // If 8 channels were free, `done` would go 0, 8 in the first round and 8, 16 in the second.
    // The refill after round one must reach the same count, which shows that every channel came
    // back; round two is not refilled.
    for (int round = 1; round <= 2; ++round) {
        manual->advance(19);
        poll();
        EXPECT_EQ(done, (round - 1) * first) << "the blips' last 20 ms have not passed";
        EXPECT_EQ(playAll(), 0) << "every channel is still taken";
        manual->advance(1);
        poll();
        EXPECT_EQ(done, round * first);
        if (round == 1) {
            EXPECT_EQ(playAll(), first);
        }
    }
}

TEST_F(MixerSound, UnplayableFilesAreErrorValues) {
    LogCapture log;
    SoundPlayResult played = sounds->play("junk");
    EXPECT_FALSE(played.ok());
    EXPECT_TRUE(log.contains("sound: cannot load \"junk\""));
}

// The variable is unset before the assertions because a failed ASSERT returns at once and would
// leave the bad driver name to later tests.
TEST(SoundDevice, WithoutAnAudioDeviceTheSilentBackendTakesOver) {
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    LogCapture log;
    std::shared_ptr<SoundSystem> sounds = makeDeviceSoundSystem({});
    ::unsetenv("SDL_AUDIODRIVER");
    ASSERT_TRUE(sounds);
    EXPECT_FALSE(sounds->audible());
    EXPECT_TRUE(log.contains("playing silently"));
}

}  // namespace
}  // namespace rt
