/*
 * Builds a complete game environment for each test and takes it down afterwards, while the art is
 * loaded once and shared. SetUp clears the global scheduler and tween engine, installs the manual
 * clock, binds the game's classes to the art and hands art, services and sounds to the game. Time
 * moves when advance() is called, which runs the frame loop, so results do not depend on the speed
 * of the machine. TearDown empties the stage and withdraws everything installed.
 */
#pragma once
// The world every screen test stands in: the shipped art handed to the game,
// a stage on the manual clock with the frame loop, tweens and timers running,
// the services as test doubles and silent sounds that record what played.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ClassBindings.h"
#include "ShippedArt.h"
#include "com/sounds/SoundPlayer.h"
#include "com/utils/Assets.h"
#include "runtime/art/art_library.h"
#include "runtime/core/clock.h"
#include "runtime/core/input.h"
#include "runtime/core/stage.h"
#include "runtime/services/services.h"
#include "runtime/services/sound_silent.h"
#include "runtime/time/frame_loop.h"
#include "runtime/time/scheduler.h"
#include "runtime/time/tween.h"

class ShippedArtWorld : public ::testing::Test {
protected:
    static void SetUpTestSuite() { art_ = &shippedArt(); }

    void SetUp() override {
        ASSERT_TRUE(art_->errors().empty());
        // The scheduler and the tween engine are shared by the whole program, so timers or tweens
        // left from earlier code could otherwise fire into this test.
        rt::Scheduler::main().reset();
        rt::TweenEngine::main().killAll();
        rt::setClock(clock);
        loop = std::make_unique<rt::FrameLoop>(30);
        // Enter-frame listeners are called through the broadcast and timelines through this
        // fixture's stage, so clips animate without a window or a real main loop.
        loop->setHooks({.enterFrame = [] { rt::broadcastFrameEvent(rt::Event::ENTER_FRAME); },
                        .advanceTimelines = [this] { stage->advanceTimelines(); }});
        // Done before any screen is made, so that symbols are created as the game's own classes.
        bindGameClasses(*art_);
        com::utils::Assets::use(art_);
        testServices = rt::makeTestServices(nlohmann::json::object());
        // Installs the doubles from `testServices`, which the fixture keeps so that tests can look
        // into them.
        rt::installServices(testServices.services);
        const auto files = art_->soundFiles();
        sound = std::make_shared<rt::SilentSoundSystem>(rt::SoundTable(files.begin(), files.end()));
        com::sounds::SoundPlayer::useSystem(sound);
    }

    void TearDown() override {
        // Removed first, while art, services and sounds are still in place for code that runs when
        // objects leave the stage.
        stage->removeChildren();
        rt::TweenEngine::main().killAll();
        com::sounds::SoundPlayer::useSystem(nullptr);
        rt::installServices({});
        com::utils::Assets::use(nullptr);
        rt::Scheduler::main().reset();
    }

    static rt::art::ArtLibrary& art() { return *art_; }
    // Takes milliseconds of game time; no real time has to pass.
    void advance(int64_t ms) { loop->advanceBy(*clock, ms); }
    // How often a sound of that name started.
    int played(const std::string& name) const {
        int count = 0;
        // Other kinds of record are skipped, so a sound that was stopped is not counted twice.
        for (const auto& r : sound->records())
            if (r.kind == rt::SoundRecord::Kind::Played && r.name == name) ++count;
        return count;
    }

    std::shared_ptr<rt::ManualClock> clock = std::make_shared<rt::ManualClock>();
    std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>();
    // Built from `stage`, so it must stay declared after it: members are initialised in the order
    // of declaration.
    rt::InputRouter input{stage};
    std::unique_ptr<rt::FrameLoop> loop;
    rt::TestServices testServices;
    std::shared_ptr<rt::SilentSoundSystem> sound;

private:
    // Points at the library owned by shippedArt(), which lives until the program ends. It is not
    // owned here.
    static inline rt::art::ArtLibrary* art_ = nullptr;
};
