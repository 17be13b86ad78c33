#pragma once
// The dress-up screen over the shipped art on a stage with the frame loop on
// the manual clock, silent sound, test services, an in-memory player store and
// the analytics wrapper; the bride records and shared state back at first values.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "DocumentClass.h"
#include "ShippedArtWorld.h"
#include "codeIgniter.h"
#include "com/data/Repository.h"
#include "com/screens/MakeupBrush.h"
#include "com/screens/dressupScreen.h"
#include "com/sounds/FxSound.h"
#include "com/sounds/SoundPlayer.h"
#include "com/utils/Assets.h"
#include "com/utils/CustomSliderVertical.h"
#include "com/utils/TrackManager.h"
#include "runtime/art/art_library.h"
#include "runtime/core/clock.h"
#include "runtime/core/input.h"
#include "runtime/core/log.h"
#include "runtime/core/stage.h"
#include "runtime/services/random.h"
#include "runtime/services/services.h"
#include "runtime/services/sound_silent.h"
#include "runtime/services/store.h"
#include "runtime/time/frame_loop.h"
#include "runtime/time/scheduler.h"
#include "runtime/time/tween.h"

class DressupFixture : public ShippedArtWorld {
protected:
    using dressupScreen = com::screens::dressupScreen;
    using Repository = com::data::Repository;

    void SetUp() override {
        ShippedArtWorld::SetUp();
        if (HasFatalFailure()) return;
        rt::seedRandom(7);
        DocumentClass::myCookie = com::utils::PlayerData{};
        DocumentClass::myCookie.setPlayerCookieData(stores);
        codeIgniter::myTrackManager = std::make_shared<com::utils::TrackManager>("simple");
        Repository::PERS1.clear();
        Repository::PERS2.clear();
        Repository::PERS3.clear();
        Repository::persSelected = 2;
        Repository::GAME_SCREEN.reset();
        Repository::sliderVerticalVisible = false;
        com::utils::CustomSliderVertical::topLimit = 344;
        DocumentClass::wr = DocumentClass::DESIGN_WIDTH;
        DocumentClass::hr = DocumentClass::DESIGN_HEIGHT;
    }

    void TearDown() override {
        ShippedArtWorld::TearDown();
        screen.reset();
        codeIgniter::myTrackManager.reset();
        Repository::PERS1.clear();
        Repository::PERS2.clear();
        Repository::PERS3.clear();
        Repository::GAME_SCREEN.reset();
    }

    // Shows the screen in `state` and waits for the category bar to slide in.
    void open(const std::string& state, int bride = 2) {
        Repository::GAME_STATE = state;
        Repository::persSelected = bride;
        screen = dressupScreen::create([this] { ++removed; }, [this] { ++villages; });
        ASSERT_TRUE(screen);
        stage->addChild(screen);
        advance(4200);
    }

    void frame() { loop->frames(*clock, 1); }

    // A tap that moves `dx`, `dy` between finger down and up.
    void tapAt(rt::Point p, double dx = 0, double dy = 0) {
        input.touchDown(p);
        input.touchMove({p.x + dx, p.y + dy});
        input.touchUp({p.x + dx, p.y + dy});
    }
    static rt::Point centreOf(const rt::DisplayObject& object) {
        const rt::Rectangle r = object.getBounds(nullptr);
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    rt::DisplayObjectPtr child(const std::string& name) const { return screen->getChildByName(name); }
    std::shared_ptr<rt::MovieClip> categoryButton(const std::string& name) const {
        auto bar = screen->getChildByNameAs<rt::DisplayObjectContainer>(screen->mode().barName);
        return bar ? bar->getChildByNameAs<rt::MovieClip>(name) : nullptr;
    }
    rt::DisplayObjectPtr listEntry(const std::string& name) const {
        auto list = screen->getChildByNameAs<rt::DisplayObjectContainer>("mySlider");
        return list ? list->getChildByName(name) : nullptr;
    }
    rt::DisplayObjectPtr part(const std::string& name) const { return screen->bride()->getChildByName(name); }

    // Picks the resting brush up and, when given a point, moves it there for a frame.
    void takeBrushTo(std::optional<rt::Point> to) {
        using com::screens::MakeupBrush;
        input.touchDown({MakeupBrush::kRestX - 0.5, MakeupBrush::kRestY - 8.5});
        if (!to) return;
        input.touchMove(*to);
        frame();
    }
    // One stroke of the picked pattern over the lips, finger lifted.
    void paintOneStroke() {
        takeBrushTo(rt::Point{300, 690});
        input.touchUp({300, 690});
    }

    // Taps a category button and waits for its list to settle.
    void chooseCategory(const std::string& name) {
        auto button = categoryButton(name);
        ASSERT_TRUE(button) << name;
        tapAt(centreOf(*button));
        advance(1100);
    }
    void tapEntry(const std::string& name) {
        auto entry = listEntry(name);
        ASSERT_TRUE(entry) << name;
        tapAt(centreOf(*entry));
    }
    int playedWithPrefix(const std::string& prefix) const {
        int count = 0;
        for (const auto& r : sound->records())
            if (r.kind == rt::SoundRecord::Kind::Played && r.name.rfind(prefix, 0) == 0) ++count;
        return count;
    }

    std::shared_ptr<rt::MemoryStoreBackend> device = std::make_shared<rt::MemoryStoreBackend>();
    rt::StoreRegistry stores{device};
    std::shared_ptr<dressupScreen> screen;
    int removed = 0;
    int villages = 0;
};
