#pragma once
// What a screen's benchmark stands on: the shipped art handed to the game, a
// stage on a manual clock with the frame loop, the services as test doubles
// and silent sounds, the log quiet.
#include <memory>

#include "com/sounds/SoundPlayer.h"
#include "com/utils/Assets.h"
#include "runtime/art/art_library.h"
#include "runtime/core/clock.h"
#include "runtime/core/input.h"
#include "runtime/core/log.h"
#include "runtime/core/stage.h"
#include "runtime/services/services.h"
#include "runtime/services/sound_silent.h"
#include "runtime/time/frame_loop.h"

struct ShippedArtBench {
    ShippedArtBench() : art(rt::art::ArtLibrary::load(LIRABELLE_ASSET_DIR)) {
        rt::setLogSink([](std::string_view) {});
        rt::setClock(clock);
        loop.setHooks({.enterFrame = [] { rt::broadcastFrameEvent(rt::Event::ENTER_FRAME); },
                       .advanceTimelines = [this] { stage->advanceTimelines(); }});
        com::utils::Assets::use(&art);
        services = rt::makeTestServices(nlohmann::json::object());
        rt::installServices(services.services);
        const auto files = art.soundFiles();
        com::sounds::SoundPlayer::useSystem(
            std::make_shared<rt::SilentSoundSystem>(rt::SoundTable(files.begin(), files.end())));
    }
    ~ShippedArtBench() {
        stage->removeChildren();
        com::sounds::SoundPlayer::useSystem(nullptr);
        rt::installServices({});
        com::utils::Assets::use(nullptr);
        rt::setLogSink(nullptr);
    }
    ShippedArtBench(const ShippedArtBench&) = delete;
    ShippedArtBench& operator=(const ShippedArtBench&) = delete;

    rt::art::ArtLibrary art;
    std::shared_ptr<rt::ManualClock> clock = std::make_shared<rt::ManualClock>();
    std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>();
    rt::InputRouter input{stage};
    rt::FrameLoop loop{30};
    rt::TestServices services;
};
