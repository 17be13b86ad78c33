#pragma once
// A stage on the manual clock with the frame loop, tweens and timers running,
// the shipped art (the menu bar bound to its class), the services as test
// doubles and silent sound; the shell's shared state back at its first values.
#include <gtest/gtest.h>

#include <memory>

#include "DocumentClass.h"
#include "com/data/Repository.h"
#include "com/sounds/FxSound.h"
#include "com/sounds/MusicSound.h"
#include "com/sounds/SoundPlayer.h"
#include "com/utils/Assets.h"
#include "com/utils/CustomSliderVertical.h"
#include "com/utils/menuButtons.h"
#include "runtime/art/art_library.h"
#include "runtime/core/clock.h"
#include "runtime/core/input.h"
#include "runtime/core/stage.h"
#include "runtime/services/services.h"
#include "runtime/services/sound_silent.h"
#include "runtime/time/frame_loop.h"
#include "runtime/time/scheduler.h"
#include "runtime/time/tween.h"

class WidgetFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        art_ = new rt::art::ArtLibrary(rt::art::ArtLibrary::load(LIRABELLE_ASSET_DIR));
    }
    static void TearDownTestSuite() {
        delete art_;
        art_ = nullptr;
    }

    void SetUp() override {
        ASSERT_TRUE(art_->errors().empty());
        rt::Scheduler::main().reset();
        rt::TweenEngine::main().killAll();
        rt::setClock(clock);
        loop = std::make_unique<rt::FrameLoop>(30);
        loop->setHooks({.enterFrame = [] { rt::broadcastFrameEvent(rt::Event::ENTER_FRAME); },
                        .advanceTimelines = [this] { stage->advanceTimelines(); }});
        com::utils::Assets::use(art_);
        testServices = rt::makeTestServices(nlohmann::json::object());
        rt::installServices(testServices.services);
        const auto files = art_->soundFiles();
        sound = std::make_shared<rt::SilentSoundSystem>(rt::SoundTable(files.begin(), files.end()));
        com::sounds::SoundPlayer::useSystem(sound);
        resetSharedState();
        useScreen(1080, 1920);
    }

    void TearDown() override {
        stage->removeChildren();
        rt::TweenEngine::main().killAll();
        com::sounds::SoundPlayer::useSystem(nullptr);
        rt::installServices({});
        com::utils::Assets::use(nullptr);
        rt::Scheduler::main().reset();
        resetSharedState();
    }

    static void resetSharedState() {
        using com::data::Repository;
        Repository::GAME_STATE = "spa";
        Repository::GAME_SCREEN.reset();
        Repository::FX_VOLUME = 1;
        Repository::MUSIC_VOLUME = 0.5;
        Repository::sliderVerticalVisible = false;
        Repository::oldX = 0;
        com::sounds::FxSound::SetVolume(1);
        com::sounds::MusicSound::SetVolume(0.5);
        com::utils::CustomSliderVertical::topLimit = 344;
        com::utils::CustomSliderVertical::centralDifference = 0;
        DocumentClass::wr = DocumentClass::DESIGN_WIDTH;
        DocumentClass::hr = DocumentClass::DESIGN_HEIGHT;
    }

    // The device the canvas is shown on, in pixels.
    void useScreen(int width, int height) {
        stage->setFullScreenSize(width, height);
        DocumentClass::DesignScale scale = DocumentClass::designScale(width, height);
        DocumentClass::wr = scale.wr;
        DocumentClass::hr = scale.hr;
    }

    void advance(int64_t ms) { loop->advanceBy(*clock, ms); }
    void tap(double x, double y) {
        input.touchDown({x, y});
        input.touchUp({x, y});
    }

    static rt::art::ArtLibrary& art() { return *art_; }

    std::shared_ptr<rt::ManualClock> clock = std::make_shared<rt::ManualClock>();
    std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>();
    rt::InputRouter input{stage};
    std::unique_ptr<rt::FrameLoop> loop;
    rt::TestServices testServices;
    std::shared_ptr<rt::SilentSoundSystem> sound;

private:
    static inline rt::art::ArtLibrary* art_ = nullptr;
};
