/*
 * Checks the conversion from a device size to design units, then what a whole start-up leaves
 * behind. The table cases call designScale directly with worked sizes. The start-up tests build a
 * GameWorld and read the results from DocumentClass, Repository, the stage and the device's saved
 * data. The last of them starts two worlds in turn on one device, so stored data is what links
 * them.
 */
#include <gtest/gtest.h>

#include "DocumentClass.h"
#include "GameWorld.h"
#include "com/data/Repository.h"

namespace {

struct ScaleCase {
    int width, height;
    double ration, wr, hr, sideMargin;
};

class DesignScaleCases : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(DesignScaleCases, DeviceSizeInDesignUnitsAndSideMargin) {
    const ScaleCase& c = GetParam();
    DocumentClass::DesignScale s = DocumentClass::designScale(c.width, c.height);
    EXPECT_DOUBLE_EQ(s.ration, c.ration);
    EXPECT_DOUBLE_EQ(s.wr, c.wr);
    EXPECT_DOUBLE_EQ(s.hr, c.hr);
    EXPECT_DOUBLE_EQ(s.sideMargin, c.sideMargin);
}

// The ratio is the smaller of width / 720 and height / 1280, and the other axis gets the spare
// room. For 1200 x 1920 that is min(1.667, 1.5) = 1.5, so wr = 1200 / 1.5 = 800 and the side
// margin is (800 - 720) / 2 = 40.
INSTANTIATE_TEST_SUITE_P(WorkedValues, DesignScaleCases,
                         ::testing::Values(ScaleCase{1080, 1920, 1.5, 720, 1280, 0},
                                           ScaleCase{1200, 1920, 1.5, 800, 1280, 40},
                                           ScaleCase{1080, 2340, 1.5, 720, 1560, 0},
                                           ScaleCase{768, 1024, 0.8, 960, 1280, 120}));

TEST(StartUp, SetsTheScaleAndShowsTheTitleScreenBeforeTheLaterServices) {
    gametest::GameWorld world({.deviceWidth = 1200, .deviceHeight = 1920});
    EXPECT_DOUBLE_EQ(*com::data::Repository::ration, 1.5);
    EXPECT_DOUBLE_EQ(DocumentClass::wr, 800);
    EXPECT_DOUBLE_EQ(DocumentClass::sideMargin(), 40);
    EXPECT_EQ(world.screenClass(), "introScreen");
    EXPECT_EQ(com::data::Repository::GAME_STATE, "introScreen");
    // The controller is the root's first child, the finger trail above it.
    ASSERT_EQ(world.root->numChildren(), 2);
    EXPECT_EQ(world.root->getChildAt(0)->className(), "codeIgniter");
    EXPECT_EQ(world.root->getChildAt(1)->className(), "MouseTrailer");
    EXPECT_FALSE(world.root->getChildAt(1)->mouseEnabled());
    // The roulette's layer lies over the whole stage and the reward store has its first date.
    EXPECT_EQ(world.stage->getChildAt(world.stage->numChildren() - 1)->name(), "quenStore");
    const rt::Value& date =
        world.device->saved().at("QUEN_STORE_FLOWER_CATCHER_com.lirabelle.brides").at("last_reward_date");
    EXPECT_EQ(*date["day"].asInt(), 4);
    EXPECT_EQ(*date["month"].asInt(), 5);
    EXPECT_EQ(*date["year"].asInt(), 2000);
    EXPECT_EQ(*date["hour"].asInt(), 0);
}

TEST(StartUp, ASecondStartKeepsTheStoredRewardDate) {
    auto device = std::make_shared<rt::MemoryStoreBackend>();
    { gametest::GameWorld first({.device = device}); }
    std::string error;
    // Day 9 differs from the 4 a first start stores, so reading 9 back shows the second start
    // wrote nothing over it.
    rt::Value::Map changed{{"last_reward_date", rt::Value::Map{{"day", 9}}}};
    ASSERT_TRUE(device->save("QUEN_STORE_FLOWER_CATCHER_com.lirabelle.brides", changed, error));
    gametest::GameWorld second({.device = device});
    EXPECT_EQ(*DocumentClass::dataManager->loadData("last_reward_date")["day"].asInt(), 9);
}

}  // namespace
