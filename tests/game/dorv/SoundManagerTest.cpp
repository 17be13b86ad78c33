/*
 * Checks how a manager tracks sounds, music, volume, mute and queues, using a silent sound system
 * that records what is started. The fixture installs that system as the one shared by the manager
 * class, so a test calls the manager, moves simulated time with advance, and then compares the
 * recorded starts and the number still playing. The waits are chosen against the sound length:
 * 3300 ms takes a sound just past its end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "FrameworkFixture.h"
#include "dorv/force/Core.h"
#include "dorv/force/PillarClip.h"
#include "dorv/will/SoundManager.h"
#include "dorv/will/SoundObject.h"
#include "game/GameWorld.h"
#include "runtime/services/sound_silent.h"

using dorv::will::Sound;
using dorv::will::SoundManager;
using dorv::will::SoundObject;
using Kind = rt::SoundRecord::Kind;

namespace {

// Every test sound lasts 3.2 s.
class Sounds : public dorvtest::FrameworkTest {
protected:
    Sounds() { SoundManager::useSystem(system); }
    // The system is set on the class and not on one manager, so it has to be taken out again or it
    // would carry over into the next test.
    ~Sounds() override { SoundManager::useSystem(nullptr); }

    // Names in the order they were started. Records of other kinds are left out, so a sound that
    // loops or resumes shows up once per start.
    std::vector<std::string> played() const {
        std::vector<std::string> names;
        for (const auto& r : system->records())
            if (r.kind == Kind::Played) names.push_back(r.name);
        return names;
    }
    const rt::SoundRecord& lastPlayed(const std::string& name) const {
        // Searches from the newest record back, so a sound started several times gives its latest
        // start. A name without a start throws, which fails the test instead of returning a
        // reference to nothing.
        for (auto r = system->records().rbegin(); r != system->records().rend(); ++r)
            if (r->name == name && r->kind == Kind::Played) return *r;
        throw std::runtime_error(name + " never played");
    }

    std::shared_ptr<rt::SilentSoundSystem> system =
        std::make_shared<rt::SilentSoundSystem>(gametest::testSounds({"a", "b", "c", "music"}), scheduler);
    std::shared_ptr<SoundManager> manager = std::make_shared<SoundManager>();
};

TEST_F(Sounds, APlayingSoundIsNotStartedAgainUnlessOverwritten) {
    auto a = std::make_shared<Sound>("a");
    manager->play(a);
    manager->play(a);
    EXPECT_EQ(played(), (std::vector<std::string>{"a"}));
    advance(1000);
    manager->play(a, true);
    EXPECT_EQ(played(), (std::vector<std::string>{"a", "a"}));
    EXPECT_EQ(system->playingCount(), 2u);  // the first plays on to its end
    advance(2500);                          // the first ends; the newer one stays tracked
    EXPECT_TRUE(manager->isPlaying(a.get()));
    // The second start was at 1000 ms and the clock now reads 3500, so stop reports about 2500 ms
    // played. The 40 ms margin is a little more than one frame.
    EXPECT_NEAR(manager->stop(a), 2500, 40);
    // Not a number, rather than 0, is the answer for a sound that is not playing, whether it was
    // stopped already or never started.
    EXPECT_TRUE(std::isnan(manager->stop(a)));
    EXPECT_TRUE(std::isnan(manager->stop(std::make_shared<Sound>("b"))));
}

TEST_F(Sounds, AnEndedSoundMayPlayAgainAndAnUnknownOneIsTraced) {
    rt::LogCapture log;
    auto a = std::make_shared<Sound>("a");
    manager->play(a);
    advance(3300);
    EXPECT_FALSE(manager->isPlaying(a.get()));
    manager->play(a);
    EXPECT_EQ(played().size(), 2u);
    manager->play(std::make_shared<Sound>("missing"));
    EXPECT_TRUE(log.contains("ERROR: missing does not play"));
}

TEST_F(Sounds, VolumesApplyAtOnceAndMuteComesBackToTheEarlierOnes) {
    manager->addMusic("music");
    auto a = std::make_shared<Sound>("a");
    manager->setVolume(0.5);
    manager->play(a);
    EXPECT_EQ(lastPlayed("a").transform.volume, 0.5);
    manager->setMusicVolume(0.3);
    // The channel that is already playing takes the new volume, without a restart of the music.
    EXPECT_EQ(manager->musicChannel()->transform().volume, 0.3);
    advance(1000);
    manager->setMute(true);
    manager->setMute(true);  // twice: the volume to come back to is not lost
    EXPECT_EQ(manager->volume(), 0);
    manager->play(std::make_shared<Sound>("b"));
    const auto whilePlayingMuted = played();
    // A sound asked for during mute is dropped, not kept for later: after the mute ends, the last
    // start recorded is the music.
    EXPECT_EQ(std::count(whilePlayingMuted.begin(), whilePlayingMuted.end(), "b"), 0);
    advance(1000);
    manager->setMute(false);
    // Music began at 0, was muted at 1000 and comes back at 2000 ms. Its new start position is
    // near 1000, so the muted second is not counted as played.
    EXPECT_EQ(manager->volume(), 0.5);
    // The music goes on from where it stopped.
    EXPECT_NEAR(double(lastPlayed("music").startMs), 1000, 40);
    EXPECT_EQ(played().back(), "music");
}

TEST_F(Sounds, MusicLoopsFromItsStart) {
    manager->addMusic("music");
    advance(3300);
    EXPECT_EQ(played(), (std::vector<std::string>{"music", "music"}));
    EXPECT_EQ(lastPlayed("music").startMs, 0);
    // Stopping the effects has to leave the music channel alone.
    manager->stopAllSFX();
    EXPECT_TRUE(manager->musicChannel()->playing());
}

TEST_F(Sounds, NewMusicReplacesThePlayingLoopAndWaitsWhileMuted) {
    manager->addMusic("music");
    advance(1000);
    manager->addMusic("a");
    // The old track must be stopped and not just forgotten, or two would be playing here.
    EXPECT_EQ(system->playingCount(), 1u);
    EXPECT_EQ(lastPlayed("a").startMs, 0);
    advance(3300);  // only the new track loops
    EXPECT_EQ(played(), (std::vector<std::string>{"music", "a", "a"}));

    manager->setMute(true);
    // While muted, the new track is remembered and nothing starts. It begins at 0 after the mute,
    // not at the position where the track before it was cut off.
    manager->addMusic("b");
    EXPECT_EQ(system->playingCount(), 0u);
    EXPECT_EQ(played().back(), "a");
    manager->setMute(false);
    EXPECT_EQ(played().back(), "b");
    EXPECT_EQ(lastPlayed("b").startMs, 0);
    EXPECT_EQ(system->playingCount(), 1u);
}

TEST_F(Sounds, AQueuePlaysItsSoundsInTurnAndStopsOnClear) {
    auto queue = std::make_shared<SoundObject>();
    queue->addSound("a");
    queue->addSound("b");
    queue->play(manager);
    manager->play(queue);  // refused while it plays
    EXPECT_EQ(played(), (std::vector<std::string>{"a"}));
    advance(3300);
    EXPECT_EQ(played(), (std::vector<std::string>{"a", "b"}));
    queue->addSound("c");
    queue->clear();
    // The second sound began near 3200 ms and would end near 6400. Waiting until 7300 gives "c"
    // time to start if clear had left it in the queue.
    advance(4000);
    EXPECT_EQ(played(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(system->playingCount(), 0u);
}

TEST_F(Sounds, AClipsSoundsGoThroughItsRootsManager) {
    auto root = std::make_shared<dorv::force::Pillar>(720, 1280);
    root->soundManager = manager;
    auto clip = std::make_shared<dorv::force::PillarClip>(root);
    root->addChild(clip);
    clip->playSound("a");  // off the stage: nothing
    EXPECT_TRUE(played().empty());
    stage->addChild(root);
    for (const char* name : {"a", "b", "c"}) clip->stackSound(name);
    // Three sounds in a row need 3 x 3.2 = 9.6 s.
    advance(10000);
    EXPECT_EQ(played(), (std::vector<std::string>{"a", "b", "c"}));
    clip->stackSound("a");
    advance(100);
    clip->playSound("b");  // what the queue played stops
    EXPECT_EQ(played().back(), "b");
    EXPECT_EQ(system->playingCount(), 1u);
    // Lets "b" run out, so that nothing is playing when the mute begins.
    advance(4000);

    manager->setMute(true);
    clip->stackSound("c");  // appended, not started
    advance(4000);
    const auto afterMute = played();
    // The one "c" counted is from the first queue. The new one stays in soundList as its single
    // entry, so muting holds the queue back without emptying it.
    EXPECT_EQ(std::count(afterMute.begin(), afterMute.end(), "c"), 1);
    EXPECT_EQ(clip->sounds->soundList.size(), 1u);
}

}  // namespace
