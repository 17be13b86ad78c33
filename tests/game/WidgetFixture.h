#pragma once
// A stage on the manual clock with the frame loop, tweens and timers running,
// the shipped art (the menu bar bound to its class), the services as test
// doubles and silent sound; the shell's shared state back at its first values.
#include <gtest/gtest.h>

#include <memory>

#include "DocumentClass.h"
#include "ShippedArtWorld.h"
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

class WidgetFixture : public ShippedArtWorld {
protected:
    void SetUp() override {
        ShippedArtWorld::SetUp();
        if (HasFatalFailure()) return;
        resetSharedState();
        useScreen(1080, 1920);
    }

    void TearDown() override {
        ShippedArtWorld::TearDown();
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

    void tap(double x, double y) {
        input.touchDown({x, y});
        input.touchUp({x, y});
    }
};
