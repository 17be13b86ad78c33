#pragma once
// The village and the bride selection on a test stage: the shipped art (the
// curtain and the menu bar bound to their classes), the frame loop on a manual
// clock, silent sounds that record what played, test services, and the shared
// state of a fresh run. Screens are made with callbacks that record their calls.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DocumentClass.h"
#include "ShippedArtWorld.h"
#include "codeIgniter.h"
#include "com/data/Repository.h"
#include "com/sounds/SoundPlayer.h"
#include "com/utils/Assets.h"
#include "com/utils/SnapshotBlock.h"
#include "com/utils/TrackManager.h"
#include "com/utils/menuButtons.h"
#include "runtime/art/art_library.h"
#include "runtime/core/clock.h"
#include "runtime/core/input.h"
#include "runtime/core/stage.h"
#include "runtime/render/display_path.h"
#include "runtime/services/services.h"
#include "runtime/services/sound_silent.h"
#include "runtime/time/frame_loop.h"
#include "runtime/time/scheduler.h"
#include "runtime/time/tween.h"
#include "tranzAnim.h"

class HubFixture : public ShippedArtWorld {
protected:
    void SetUp() override {
        ShippedArtWorld::SetUp();
        if (HasFatalFailure()) return;
        resetRun();
        codeIgniter::myTrackManager = std::make_shared<com::utils::TrackManager>("simple");
        codeIgniter::myTrackManager->start(stage, "UA-HUB");
    }

    void TearDown() override {
        ShippedArtWorld::TearDown();
        codeIgniter::myTrackManager.reset();
        resetRun();
    }

    void resetRun() {
        using com::data::Repository;
        Repository::GAME_STATE = "introScreen";
        Repository::GAME_SCREEN.reset();
        Repository::BACK_KEY_READY = true;
        Repository::STAGE_REF = stage;
        Repository::showTutorial = true;
        Repository::oldX = 0;
        Repository::persSelected = 2;
        Repository::tempPersSelected = 2;
        Repository::chooseYourCharacterTextAvailable = true;
        Repository::FX_VOLUME = 1;
        Repository::PERS1.clear();
        Repository::PERS2.clear();
        Repository::PERS3.clear();
        for (auto& house : Repository::HOUSES) house.unloacked = true;
        for (int bride = 1; bride <= 3; ++bride) DocumentClass::myCookie.bmdOf(bride)->reset();
        DocumentClass::wr = DocumentClass::DESIGN_WIDTH;
        DocumentClass::hr = DocumentClass::DESIGN_HEIGHT;
    }

    // A callback that records its name when called.
    std::function<void()> record(std::string name) {
        return [this, name = std::move(name)] { calls.push_back(name); };
    }

    // Adds the screen as the controller does and plays its opening curtain.
    template <class Screen>
    std::shared_ptr<Screen> show(std::shared_ptr<Screen> screen) {
        stage->addChild(screen);
        if (auto curtain = screen->template getChildByNameAs<rt::MovieClip>("tranzition_mc"))
            curtain->gotoAndPlay(tranzAnim::OPEN_LABEL);
        return screen;
    }

    // Stores a snapshot block for the bride, and puts the picture in her record as the start-up restore does.
    void saveSnapshot(int bride, const rt::BitmapData& picture) {
        *DocumentClass::myCookie.bmdOf(bride) = com::utils::SnapshotBlock::encode(picture);
        (*com::data::recordOf(bride))[com::data::RECORD_PICTURE_KEY] = picture.clone();
    }

    // A snapshot picture, transparent but for one opaque block (in picture pixels).
    static rt::BitmapData snapshotWithBlock(int height, rt::Rectangle opaque, uint32_t argb = 0xFFC04080) {
        rt::BitmapData picture(int(com::utils::SnapshotBlock::WIDTH), height, true, 0);
        picture.fillRect(opaque, argb);
        return picture;
    }

    void frames(int n) { advance(int64_t(n * 1000 / 30) + 1); }
    void swipe(double fromX, double toX, double y) {
        input.touchDown({fromX, y});
        input.touchMove({toX, y});
        input.touchUp({toX, y});
    }
    void tap(double x, double y) { swipe(x, x, y); }
    // Taps the middle of the object's shown rectangle.
    void tapOn(const rt::DisplayObject& object) {
        rt::Rectangle shown = rt::visibleStageRect(object, *stage);
        ASSERT_FALSE(shown.isEmpty()) << object.name() << " is not on screen";
        tap(shown.x + shown.width / 2, shown.y + shown.height / 2);
    }

    std::vector<std::string> calls;
};
