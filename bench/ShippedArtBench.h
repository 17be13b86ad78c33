#pragma once
// What a screen's benchmark stands on: the shipped art handed to the game, a
// stage at a device size on a manual clock with the frame loop, the services as
// test doubles and silent sounds, the log quiet. Teardown ends every tween and
// timer the screen left.
#include <memory>

#include "ClassBindings.h"
#include "com/sounds/SoundPlayer.h"
#include "com/utils/Assets.h"
#include "game/ShippedArt.h"
#include "runtime/art/art_library.h"
#include "runtime/core/clock.h"
#include "runtime/core/input.h"
#include "runtime/core/log.h"
#include "runtime/core/stage.h"
#include "runtime/services/services.h"
#include "runtime/services/sound_silent.h"
#include "runtime/time/frame_loop.h"
#include "runtime/time/scheduler.h"
#include "runtime/time/tween.h"

struct ShippedArtBench {
    explicit ShippedArtBench(int deviceWidth = 720, int deviceHeight = 1280) {
        rt::setLogSink([](std::string_view) {});
        rt::setClock(clock);
        loop.restart();  // made before this clock was installed
        stage->setFullScreenSize(deviceWidth, deviceHeight);
        loop.setHooks({.enterFrame = [] { rt::broadcastFrameEvent(rt::Event::ENTER_FRAME); },
                       .advanceTimelines = [this] { stage->advanceTimelines(); }});
        bindGameClasses(art);
        com::utils::Assets::use(&art);
        services = rt::makeTestServices(nlohmann::json::object());
        rt::installServices(services.services);
        const auto files = art.soundFiles();
        com::sounds::SoundPlayer::useSystem(
            std::make_shared<rt::SilentSoundSystem>(rt::SoundTable(files.begin(), files.end())));
    }
    ~ShippedArtBench() {
        stage->removeChildren();
        rt::TweenEngine::main().killAll();
        rt::Scheduler::main().reset();
        com::sounds::SoundPlayer::useSystem(nullptr);
        rt::installServices({});
        com::utils::Assets::use(nullptr);
        rt::setLogSink(nullptr);
    }
    ShippedArtBench(const ShippedArtBench&) = delete;
    ShippedArtBench& operator=(const ShippedArtBench&) = delete;

    rt::art::ArtLibrary& art = shippedArt();
    std::shared_ptr<rt::ManualClock> clock = std::make_shared<rt::ManualClock>();
    std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>();
    rt::InputRouter input{stage};
    rt::FrameLoop loop{30};
    rt::TestServices services;
};
