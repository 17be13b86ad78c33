/*
 * Tests the wrappers around two platform services, analytics and the photo gallery, with doubles
 * that record what they are given. The fixture installs the doubles as the global services, a test
 * drives TrackManager or saveJpg, and the recorded hits or pictures are then inspected. The log is
 * checked as well, since it is written with or without a service behind it and reports a refused
 * picture.
 */
#include <gtest/gtest.h>
#include <algorithm>

#include "com/data/Repository.h"
#include "com/utils/TrackManager.h"
#include "com/utils/saveJpg.h"
#include "runtime/core/log.h"
#include "runtime/core/sprite.h"
#include "runtime/core/stage.h"
#include "runtime/services/services.h"

using com::utils::TrackManager;

namespace {

// Services are global, so TearDown installs an empty set; otherwise the doubles of a finished test
// would stay in use.
class ShellServices : public ::testing::Test {
protected:
    void SetUp() override { rt::installServices(doubles.services); }
    void TearDown() override { rt::installServices({}); }

    rt::TestServices doubles = rt::makeTestServices(nlohmann::json::object());
    std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>();
};

}  // namespace

TEST_F(ShellServices, ScreenViewsAndEventsReachTheAppTrackerWithTheirExactTexts) {
    rt::LogCapture log;
    TrackManager tracker("simple");
    tracker.start(stage, "UA-TEST-1");
    tracker.trackScreen(com::data::Repository::gameId + "/intro_screen");
    tracker.trackAction("photo", "Bg Button Used", "Bg3");
    // The label here is a number, which must arrive as the text "12".
    tracker.trackAction("dressup", "dress clicked", 12);
    tracker.trackAction("flower_catcher", "Game Done", "");

    const auto& hits = doubles.analytics->hits();
    // Four tracking calls make four hits, so start itself sends none. The assertion stops the test
    // before the indexing below could run past the end.
    ASSERT_EQ(hits.size(), 4u);
    for (const auto& hit : hits) {
        EXPECT_EQ(hit.tracker, rt::TrackerKind::App);
        EXPECT_EQ(hit.propertyId, "UA-TEST-1");
    }
    EXPECT_EQ(hits[0].type, rt::AnalyticsHit::Type::ScreenView);
    EXPECT_EQ(hits[0].screen, com::data::Repository::gameId + "/intro_screen");
    EXPECT_EQ(hits[1].type, rt::AnalyticsHit::Type::Event);
    EXPECT_EQ(hits[1].category, "photo");
    EXPECT_EQ(hits[1].action, "Bg Button Used");
    EXPECT_EQ(hits[1].label, "Bg3");
    EXPECT_EQ(hits[2].label, "12");
    EXPECT_EQ(hits[3].label, "");

    EXPECT_TRUE(log.contains("-- track screen: " + com::data::Repository::gameId + "/intro_screen"));
    EXPECT_TRUE(log.contains("-- track action: photo/Bg Button Used/Bg3"));
    EXPECT_TRUE(log.contains("-- track action: dressup/dress clicked/12"));
}

TEST_F(ShellServices, WithoutAnalyticsTheWrapperOnlyLogs) {
    // Takes the doubles out of use but keeps them alive, so the test can still confirm that no hit
    // reached them.
    rt::installServices({});
    rt::LogCapture log;
    TrackManager tracker("simple");
    tracker.start(stage, "UA-TEST-1");
    tracker.trackScreen("x/spa");
    EXPECT_TRUE(log.contains("-- track screen: x/spa"));
    EXPECT_TRUE(doubles.analytics->hits().empty());
}

// A screen on a device 800 units wide reaches into the side margins; the
// picture holds the design area only, on white where nothing is drawn.
TEST_F(ShellServices, ThePictureHoldsTheDesignAreaOnWhite) {
    auto screen = std::make_shared<rt::Sprite>();
    screen->graphics().beginFill(0xFF0000);
    // The red bar ends at x 0, just outside the design area, and would be visible if the picture
    // started too far left.
    screen->graphics().drawRect(-40, 0, 40, 1280);  // left margin
    screen->graphics().endFill();
    screen->graphics().beginFill(0x0000FF);
    screen->graphics().drawRect(0, 0, 100, 100);
    screen->graphics().endFill();
    screen->setX(40);  // where the screen sits in the controller does not move the picture
    stage->addChild(screen);

    com::utils::saveJpg::createJPG(100, 720, 1280, *screen, com::data::Repository::gameId);

    const auto& added = doubles.gallery->added();
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0].name, com::data::Repository::gameId);
    EXPECT_EQ(added[0].quality, 100);
    const rt::BitmapData& picture = *added[0].picture;
    ASSERT_EQ(picture.width(), 720);
    ASSERT_EQ(picture.height(), 1280);
    EXPECT_EQ(picture.getPixel32(50, 50), 0xFF0000FFu);
    // This pixel guards against the screen's offset: if setX(40) moved the picture, the red bar
    // would cover x 0 to 39 and the pixel would be red.
    EXPECT_EQ(picture.getPixel32(0, 500), 0xFFFFFFFFu);
    // The last pixel of the 720 x 1280 area is opaque white, not transparent, which shows that the
    // background reaches the corner.
    EXPECT_EQ(picture.getPixel32(719, 1279), 0xFFFFFFFFu);
}

TEST_F(ShellServices, ARefusedPictureIsLogged) {
    doubles.gallery->refuse(true);
    rt::LogCapture log;
    auto screen = std::make_shared<rt::Sprite>();
    com::utils::saveJpg::createJPG(100, 720, 1280, *screen, "pictures");
    // Counts lines equal to the whole text, so the refusal has to be logged exactly once and with
    // nothing added to it.
    EXPECT_EQ(std::ranges::count(log.lines(), std::string("Nu merge")), 1);
}
