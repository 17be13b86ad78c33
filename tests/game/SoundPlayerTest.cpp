/*
 * Runs the sound player and the numbered voice lines against a silent sound system that records
 * what was played, with a clock the tests move by hand. The sound system is set through a static
 * call and is shared by all players, while volume belongs to one player. Tests start sounds by
 * name, then look at the records for what was started and at the channel for its present state.
 * Several swap the system midway to show that names are looked up in the one in use at that
 * moment.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "GameWorld.h"
#include "com/sounds/FxSound.h"
#include "com/sounds/SoundPlayer.h"
#include "com/sounds/VoiceLines.h"
#include "runtime/core/log.h"

using com::sounds::SoundNotFound;
using com::sounds::SoundPlayer;
using Kind = rt::SoundRecord::Kind;

namespace {

// The members, player included, are built before SetUp runs, so a player has to be constructible
// before the fixture's system is in use. TearDown clears the shared system so that later tests do
// not play into this one.
class Players : public ::testing::Test {
protected:
    void SetUp() override { SoundPlayer::useSystem(sound); }
    void TearDown() override { SoundPlayer::useSystem(nullptr); }

    // Counts starts of one name, which tells a restarted sound from one that simply kept playing.
    int count(Kind kind, const std::string& name) const {
        return int(std::count_if(sound->records().begin(), sound->records().end(),
                                 [&](const rt::SoundRecord& r) { return r.kind == kind && r.name == name; }));
    }
    std::vector<std::string> played() const {
        std::vector<std::string> names;
        for (const auto& r : sound->records())
            if (r.kind == Kind::Played) names.push_back(r.name);
        return names;
    }

    std::shared_ptr<rt::ManualClock> clock = std::make_shared<rt::ManualClock>();
    // Members are initialised in the order they are declared. The comma expression exists for its
    // call: it installs the manual clock before the sound system below is built, and merely yields
    // true.
    bool installed = (rt::setClock(clock), true);
    // The generic sounds stop at 5, and the wrap test depends on number 6 being absent.
    std::shared_ptr<rt::SilentSoundSystem> sound = std::make_shared<rt::SilentSoundSystem>(
        gametest::testSounds({"clingMp3", "dusMp3", "gameSoundMp3", "genericSound1", "genericSound2", "genericSound3",
                              "genericSound4", "genericSound5"}));
    SoundPlayer player{1};
};

TEST_F(Players, AOneShotPlayedAgainRestartsAndCutsOffTheFirst) {
    rt::LogCapture log;
    player.PlaySound("clingMp3", 1);
    // Keeps the first channel, since the second start replaces it under the same name and it could
    // not be checked afterwards.
    auto first = player.channel("clingMp3");
    clock->advance(50);
    player.PlaySound("clingMp3", 1);
    EXPECT_EQ(count(Kind::Played, "clingMp3"), 2);
    EXPECT_FALSE(first->playing());
    EXPECT_TRUE(player.channel("clingMp3")->playing());
    EXPECT_NE(first, player.channel("clingMp3"));
    EXPECT_TRUE(log.contains("Play : clingMp3"));
}

TEST_F(Players, ALoopingSoundStartsOnceUntilStopped) {
    player.PlaySound("dusMp3");
    player.PlaySound("dusMp3");
    player.PlaySound("dusMp3", 1);  // a one-shot call of a looping name is ignored too
    EXPECT_EQ(count(Kind::Played, "dusMp3"), 1);
    // PlaySound without a loop count loops with PLAY_ON, and the later call with 1 has not changed
    // that.
    EXPECT_EQ(player.channel("dusMp3")->loops(), SoundPlayer::PLAY_ON);
    player.StopSound("dusMp3");
    // A stopped sound still has its channel; it is just no longer playing.
    EXPECT_FALSE(player.channel("dusMp3")->playing());
    EXPECT_FALSE(player.isPlaying("dusMp3"));
    player.PlaySound("dusMp3");
    EXPECT_EQ(count(Kind::Played, "dusMp3"), 2);
    EXPECT_EQ(player.channel("dusMp3")->positionMs(), 0);
}

TEST_F(Players, VolumeAppliesAtOnceToPlayingSoundsWithoutRestartingThem) {
    player.PlaySound("gameSoundMp3");
    auto music = player.channel("gameSoundMp3");
    // Moves the sound on to 700 ms, so that a hidden restart would show up below as a position of
    // 0.
    clock->advance(700);
    player.SetVolume(0);
    EXPECT_EQ(music->transform().volume, 0);
    EXPECT_TRUE(music->playing());
    player.SetVolume(1);
    EXPECT_EQ(music->transform().volume, 1);
    EXPECT_EQ(player.channel("gameSoundMp3"), music);
    EXPECT_EQ(music->positionMs(), 700);
    EXPECT_EQ(count(Kind::Played, "gameSoundMp3"), 1);
    // A sound started later takes the player's volume.
    player.SetVolume(0.3);
    player.PlaySound("clingMp3", 1);
    EXPECT_DOUBLE_EQ(player.channel("clingMp3")->transform().volume, 0.3);
}

TEST_F(Players, AMissingNameFailsAndPlaysNothing) {
    EXPECT_THROW(player.PlaySound("noSuchSound", 1), SoundNotFound);
    EXPECT_THROW(player.PlaySound("noSuchSound"), SoundNotFound);
    EXPECT_TRUE(sound->records().empty());
    EXPECT_EQ(player.channel("noSuchSound"), nullptr);
    // Stopping a name that was never started must pass quietly; an exception here would fail the
    // test.
    player.StopSound("noSuchSound");
}

// A name played once must still be looked up in whatever system is in use later.
TEST_F(Players, ANamePlayedBeforeASwapOfSystemIsAskedOfTheNewOne) {
    player.PlaySound("genericSound1", 1);
    SoundPlayer::useSystem(nullptr);
    // With no system in use, even a name that has just played counts as not found.
    EXPECT_THROW(player.PlaySound("genericSound1", 1), SoundNotFound);

    auto smaller = std::make_shared<rt::SilentSoundSystem>(gametest::testSounds({"genericSound2"}));
    SoundPlayer::useSystem(smaller);
    EXPECT_THROW(player.PlaySound("genericSound1", 1), SoundNotFound);
    EXPECT_TRUE(smaller->records().empty());

    SoundPlayer::useSystem(sound);
    player.PlaySound("genericSound1", 1);
    // One start came before the swap and one after it. The refused calls in between left no
    // record.
    EXPECT_EQ(count(Kind::Played, "genericSound1"), 2);
}

TEST_F(Players, VoiceLinesWrapOnANumberTheNewSystemLacksThoughTheOldOneHadIt) {
    com::sounds::VoiceLines before("genericSound");
    before.playNext();
    before.playNext();
    auto onlyFirst = std::make_shared<rt::SilentSoundSystem>(gametest::testSounds({"genericSound1"}));
    SoundPlayer::useSystem(onlyFirst);
    com::sounds::VoiceLines after("genericSound");
    after.playNext();
    // Number 2 is missing from the new system, so the line wraps and plays number 1 again. That
    // leaves the counter at 2, although the old system did have a number 2.
    after.playNext();
    std::vector<std::string> names;
    for (const auto& r : onlyFirst->records())
        if (r.kind == Kind::Played) names.push_back(r.name);
    EXPECT_EQ(names, (std::vector<std::string>{"genericSound1", "genericSound1"}));
    EXPECT_EQ(after.counter(), 2);
}

TEST_F(Players, TheTwoPlayersKeepTheirOwnVolume) {
    com::sounds::SoundPlayer music{0.5};
    player.PlaySound("clingMp3", 1);
    music.SetVolume(0);
    EXPECT_EQ(player.volume(), 1);
    EXPECT_EQ(player.channel("clingMp3")->transform().volume, 1);
}

TEST_F(Players, VoiceLinesRunUpToTheLastNumberAndWrapToOne) {
    com::sounds::VoiceLines lines("genericSound");
    // Calls one to five play 1 to 5. The sixth finds no number 6 and wraps to 1, the seventh plays
    // 2, and the counter then holds 3, the number to try next.
    for (int i = 0; i < 7; ++i) lines.playNext();
    std::vector<std::string> expected;
    for (int n : {1, 2, 3, 4, 5, 1, 2}) expected.push_back("genericSound" + std::to_string(n));
    std::vector<std::string> voice;
    for (const auto& name : played())
        if (name.starts_with("genericSound")) voice.push_back(name);
    EXPECT_EQ(voice, expected);
    EXPECT_EQ(lines.counter(), 3);
}

TEST_F(Players, VoiceLinesWithoutNumberOneAreLoggedNotThrown) {
    rt::LogCapture log;
    // With number 1 missing there is nothing to wrap to, so playNext has to give up with a log
    // line instead of searching on or throwing.
    com::sounds::VoiceLines lines("voicemask");
    lines.playNext();
    EXPECT_TRUE(log.contains("Sound voicemask1 not found"));
}

}  // namespace
