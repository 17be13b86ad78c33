/*
 * Starts whole game worlds and checks what start-up leaves in the two layers and in the saved
 * reward date. The second test runs two worlds in turn on one storage backend, as a restart on the
 * same device would.
 */
#include <gtest/gtest.h>

#include <memory>

#include "DocumentClass.h"
#include "dorv/will/DateObject.h"
#include "game/GameWorld.h"

namespace {

dorv::will::DateObject storedRewardDate() {
    dorv::will::DateObject date;
    // Reads through a static data manager, so a GameWorld has to be started first.
    date.fromObject(DocumentClass::dataManager->loadData("last_reward_date"));
    return date;
}

TEST(StartUpLayers, TheRouletteLayerMeasuresTheDeviceAndTheMiniGamesStaysOffTheStage) {
    gametest::GameWorld world({.deviceWidth = 1080, .deviceHeight = 2340});
    const auto& roulette = DocumentClass::quenStore->structure;
    EXPECT_EQ(roulette->stage(), world.stage.get());
    EXPECT_TRUE(roulette->pillar->isInitiated);
    // Corrected to the stage's show-all scale: the device in design units.
    EXPECT_EQ(roulette->pillar->gameWidth, 720);
    // Show-all takes the smaller ratio: 1080 / 720 = 1.5 against 2340 / 1280 = 1.83. Dividing the
    // device by 1.5 gives 720 by 1560.
    EXPECT_EQ(roulette->pillar->gameHeight, 1560);
    EXPECT_EQ(roulette->dataManager, DocumentClass::quenStore->dataManager);
    const auto& miniGame = DocumentClass::structure;
    EXPECT_EQ(miniGame->stage(), nullptr);
    EXPECT_FALSE(miniGame->pillar->isInitiated);
    EXPECT_EQ(miniGame->dataManager, DocumentClass::dataManager);
    for (const auto& layer : {roulette, miniGame}) {
        EXPECT_EQ(layer->screenManager->avatar()->numChildren(), 2);
        EXPECT_EQ(layer->screenManager->currentScreen, nullptr);
    }
}

TEST(StartUpLayers, TheRewardDateRecordOfAnEarlierRunStillLoads) {
    auto device = std::make_shared<rt::MemoryStoreBackend>();
    dorv::will::DateObject first;
    first.setDate(0, 0, 0, 4, 5, 2000);
    {
        // The braces end this world before the next one starts; only the backend is carried over.
        // On an empty store the date reads as the default held in first.
        gametest::GameWorld run({.device = device});
        EXPECT_EQ(storedRewardDate(), first);
        dorv::will::DateObject rewarded;
        rewarded.setDate(13, 5, 9, 21, 3, 2014);
        DocumentClass::dataManager->saveData("last_reward_date", rewarded.toRecord());
    }
    gametest::GameWorld again({.device = device});
    dorv::will::DateObject expected;
    expected.setDate(13, 5, 9, 21, 3, 2014);
    EXPECT_EQ(storedRewardDate(), expected);
}

}  // namespace
