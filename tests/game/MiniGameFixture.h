#pragma once
// The flower catcher on a test stage: its screen made as the controller makes
// it (with callbacks that record their calls), its opening curtain played, and
// the run's random source seeded so that every test sees the same game.
#include <string>
#include <vector>

#include "HubFixture.h"
#include "com/game/Basket.h"
#include "com/game/Clock.h"
#include "com/game/Config.h"
#include "com/game/Flower.h"
#include "com/game/FlowerGenerator.h"
#include "com/game/GameDoneScreen.h"
#include "com/game/InGameScreen.h"
#include "com/game/IntroScreen.h"
#include "com/game/PauseScreen.h"
#include "com/game/ScorePanel.h"
#include "com/screens/gameScreen.h"
#include "runtime/core/number_text.h"
#include "runtime/services/random.h"

class MiniGameFixture : public HubFixture {
protected:
    using gameScreen = com::screens::gameScreen;

    void SetUp() override {
        HubFixture::SetUp();
        if (HasFatalFailure()) return;
        com::data::Repository::MUSIC_VOLUME = 0.5;
        rt::seedRandom(2026);
    }

    void TearDown() override {
        screen.reset();
        HubFixture::TearDown();
    }

    // The screen added as the controller adds it, its curtain open.
    void open() {
        screen = show(gameScreen::create(record("addVillage"), record("destroyGameScreen")));
        advance(2300);
    }
    // The intro's play button: a game starts.
    void play() {
        ASSERT_TRUE(screen->introPanel());
        tapOn(*screen->introPanel()->getChildByName("playBtn"));
        ASSERT_TRUE(screen->inGameScreen());
    }
    void openAndPlay() {
        open();
        play();
    }
    // Runs frames until the clock has ticked `tick` times.
    void untilTick(unsigned tick) {
        for (int guard = 0; clock().ticks() < tick && guard < 200000; ++guard) frames(1);
        ASSERT_EQ(clock().ticks(), tick);
    }
    void tapChild(const rt::DisplayObjectContainer& panel, const char* name) {
        auto child = panel.getChildByName(name);
        ASSERT_TRUE(child) << name;
        tapOn(*child);
    }

    com::game::Clock& clock() { return screen->inGameScreen()->clock(); }
    com::game::FlowerGenerator& generator() { return screen->inGameScreen()->generator(); }
    std::string timeText() const { return screen->scorePanel()->timeText()->text(); }
    std::string scoreText() const { return screen->scorePanel()->scoreText()->text(); }
    int falling() const { return screen->flowerContainer()->numChildren(); }

    // Events sent to analytics, as "category/action/label".
    std::vector<std::string> events() const {
        std::vector<std::string> sent;
        for (const auto& hit : testServices.analytics->hits())
            if (hit.type == rt::AnalyticsHit::Type::Event)
                sent.push_back(hit.category + "/" + hit.action + "/" + hit.label);
        return sent;
    }

    std::shared_ptr<gameScreen> screen;
};
