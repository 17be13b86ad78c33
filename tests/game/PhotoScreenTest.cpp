/*
 * Exercises the photo booth at two levels. The first fixture puts the screen alone on a stage over
 * the shipped art and drives it with touches at fixed stage coordinates, gestures and a clock
 * moved by hand; the results are read from the display tree, the log, the played sounds and the
 * test gallery. The second runs a whole game world, to check how the booth is entered and left and
 * that repeated visits leave nothing behind. Much of the state is static, in Repository and
 * codeIgniter, so the first fixture fills it in before it creates the screen and resets part of it
 * afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "DocumentClass.h"
#include "GameWorld.h"
#include "ShippedArtWorld.h"
#include "codeIgniter.h"
#include "com/data/Repository.h"
#include "com/screens/photoScreen.h"
#include "com/screens/villageScreen.h"
#include "com/utils/PressFeedback.h"
#include "com/utils/TrackManager.h"
#include "runtime/core/bitmap_data.h"
#include "runtime/core/log.h"
#include "runtime/render/bitmap_draw.h"
#include "runtime/render/display_path.h"

using com::data::Repository;
using com::screens::photoScreen;

namespace {

// The booth over the shipped art, its sticker bar slid in and its tutorial closed.
class Booth : public ShippedArtWorld {
protected:
    void SetUp() override {
        ShippedArtWorld::SetUp();
        // A failed ASSERT in the base set-up returns only from the base, so without this check the
        // code below would go on with a half-built world.
        if (HasFatalFailure()) return;
        codeIgniter::myTrackManager = std::make_shared<com::utils::TrackManager>("simple");
        Repository::PERS2.clear();
        Repository::PERS2["dress"] = 3;
        Repository::persSelected = 2;
        Repository::GAME_STATE = photoScreen::STATE;
        Repository::tutorialAvailable = false;
        DocumentClass::wr = DocumentClass::DESIGN_WIDTH;
        DocumentClass::hr = DocumentClass::DESIGN_HEIGHT;
        screen = photoScreen::create([this] { ++villages; }, [this] { ++removed; });
        stage->addChild(screen);
        advance(4200);
    }
    void TearDown() override {
        ShippedArtWorld::TearDown();
        screen.reset();
        // Statics outlive the test, so the tracker and the screen reference are dropped here and
        // tutorialAvailable goes back to true for whichever test runs next.
        codeIgniter::myTrackManager.reset();
        Repository::GAME_SCREEN.reset();
        Repository::tutorialAvailable = true;
    }

    void frame() { loop->frames(*clock, 1); }
    // With dx the finger slides sideways before it lifts, which lets a test land just inside or
    // just outside the distance that turns a tap into a drag.
    void tapAt(rt::Point p, double dx = 0) {
        input.touchDown(p);
        input.touchMove({p.x + dx, p.y});
        input.touchUp({p.x + dx, p.y});
    }
    // Finger down at `from`, moved to `to` for a frame.
    void dragTo(rt::Point from, rt::Point to) {
        input.touchDown(from);
        input.touchMove(to);
        frame();
    }
    // A sticker button (1 to 4 show) while the bar rests at its left limit.
    static rt::Point stickerButton(int n) { return {168 + 50 + 100.0 * (n - 1), 1180}; }
    // The layer also holds the bride, under the name "pers2", and she is skipped. Children run
    // from back to front, so the sticker at index 0 is the one furthest back.
    std::vector<rt::DisplayObjectPtr> stickers() const {
        std::vector<rt::DisplayObjectPtr> found;
        for (const auto& child : screen->stickerLayer()->children())
            if (child->name() != "pers2") found.push_back(child);
        return found;
    }
    // The prefix is 17 characters long and is cut off, so "-- track action: photo/Bg Button
    // Used/Bg2" gives "photo/Bg Button Used/Bg2".
    std::vector<std::string> trackedActions(rt::LogCapture& log) const {
        std::vector<std::string> lines;
        for (const auto& line : log.lines())
            if (line.rfind("-- track action: ", 0) == 0) lines.push_back(line.substr(17));
        return lines;
    }
    rt::DisplayObjectPtr lid() const {
        return screen->getChildByNameAs<rt::DisplayObjectContainer>("recicle")->getChildByName("topRecicle");
    }
    // Taps the camera and plays the flash up to its capture frame.
    void takePicture() {
        // Ten frames are enough for the capture to have happened by the time this returns; the
        // tests look into the gallery straight afterwards.
        tapAt({636, 1180});
        loop->frames(*clock, 10);
    }

    std::shared_ptr<photoScreen> screen;
    int villages = 0;
    int removed = 0;
};

// Each button of the bar adds its own sticker, and no two stickers look alike.
TEST_F(Booth, TheTwentyStickersHaveTheirButtonsAndLookApart) {
    auto bar = screen->getChildByNameAs<rt::DisplayObjectContainer>("stickerSlider");
    std::vector<std::vector<uint32_t>> pictures;
    for (int n = 1; n <= 20; ++n) {
        const std::string name = "stickers" + std::to_string(n);
        EXPECT_TRUE(bar->getChildByName(name)) << name;
        auto sticker = com::utils::Assets::create(name);
        ASSERT_TRUE(sticker) << name;
        const rt::Rectangle r = sticker->getBounds(sticker.get());
        EXPECT_GE(std::max(r.width, r.height), 100) << name;
        EXPECT_LE(std::max(r.width, r.height), 160) << name;
        // The sticker's origin goes to the middle, 85, of a square a little wider than the 160
        // allowed above. Drawing them all in the same place lets the pixels be compared one by
        // one.
        rt::BitmapData picture(170, 170, true, 0);
        rt::drawInto(picture, *sticker, rt::Matrix::translation(85, 85));
        // The pixels are copied out because the bitmap is gone at the end of each pass.
        pictures.emplace_back(picture.premultipliedData(), picture.premultipliedData() + std::ptrdiff_t{170} * 170);
    }
    // Twenty stickers make 190 pairs. Starting j after i keeps a picture from being compared with
    // itself and a pair from coming up twice.
    for (size_t i = 0; i < pictures.size(); ++i)
        for (size_t j = i + 1; j < pictures.size(); ++j)
            EXPECT_NE(pictures[i], pictures[j]) << "stickers" << i + 1 << " and stickers" << j + 1;
}

struct PinchCase {
    double scale, factor, expected;
};

TEST_F(Booth, APinchStepThatWouldLeaveTheRangeIsIgnoredAndOneInsideIsTaken) {
    // A refused step leaves the old scale instead of stopping at the limit: 0.9 x 1.2 = 1.08 stays
    // 0.9, not 1, and 0.3 x 0.8 = 0.24 stays 0.3. The limits themselves are allowed, as 0.5 x 0.5
    // = 0.25 and 0.5 x 2 = 1 show.
    for (const PinchCase& c : {PinchCase{0.9, 1.2, 0.9}, PinchCase{0.9, 1.1, 0.99}, PinchCase{0.3, 0.8, 0.3},
                               PinchCase{0.3, 0.9, 0.27}, PinchCase{0.5, 0.5, 0.25}, PinchCase{0.5, 2, 1}}) {
        screen->bride()->setScaleX(c.scale);
        screen->bride()->setScaleY(c.scale);
        stage->setPointer({360, 700});  // on her dress
        input.gestureZoom(rt::GesturePhase::Update, c.factor, c.factor);
        EXPECT_NEAR(screen->bride()->scaleX(), c.expected, 1e-9) << c.scale << " x " << c.factor;
        EXPECT_NEAR(screen->bride()->scaleY(), c.expected, 1e-9) << c.scale << " x " << c.factor;
    }
}

TEST_F(Booth, RotationAddsWithoutLimitAndStickersTakeNoGestures) {
    // Kept in her own coordinates and turned back into a stage point before each step, because the
    // first turn carries the dress away from under a fixed pointer.
    const rt::Point onDress = screen->bride()->globalToLocal({360, 700});
    for (int i = 0; i < 2; ++i) {
        stage->setPointer(screen->bride()->localToGlobal(onDress));
        input.gestureRotate(rt::GesturePhase::Update, 100);
    }
    EXPECT_NEAR(screen->bride()->rotation(), -160, 1e-9);  // 200 degrees, read back in -180..180

    tapAt(stickerButton(1));
    auto sticker = stickers().at(0);
    const double scaleBefore = screen->bride()->scaleX();
    stage->setPointer({photoScreen::stickX, photoScreen::stickY});
    input.gestureZoom(rt::GesturePhase::Update, 0.8, 0.8);
    input.gestureRotate(rt::GesturePhase::Update, 30);
    EXPECT_DOUBLE_EQ(sticker->scaleX(), 1);
    EXPECT_DOUBLE_EQ(sticker->rotation(), 0);
    // The pinch over the sticker must not reach the bride instead.
    EXPECT_DOUBLE_EQ(screen->bride()->scaleX(), scaleBefore);
}

TEST_F(Booth, TwoTapsOnOneStickerButtonPlaceTwoStickersTheLaterInFrontAndSendNothing) {
    rt::LogCapture log;
    tapAt(stickerButton(4));
    tapAt(stickerButton(4));
    auto placed = stickers();
    ASSERT_EQ(placed.size(), 2u);
    for (const auto& sticker : placed) {
        EXPECT_EQ(sticker->name(), "stickers4");
        EXPECT_EQ(sticker->x(), photoScreen::stickX);
        EXPECT_EQ(sticker->y(), photoScreen::stickY);
        EXPECT_EQ(sticker->scaleX(), 1);
    }
    // The last child of a container is drawn in front, so the sticker placed second has to hold
    // the highest index.
    EXPECT_EQ(screen->stickerLayer()->getChildIndex(placed[1].get()), screen->stickerLayer()->numChildren() - 1);
    EXPECT_EQ(played("stickerSound"), 2);
    EXPECT_TRUE(trackedActions(log).empty()) << "adding a sticker sends no event";
}

TEST_F(Booth, OnlyATapOnTheBarNamingAStickerAddsOne) {
    tapAt({stickerButton(1).x + 50, 1180});  // between the first two buttons
    // The bar plays its sound for a tap that names no sticker too, so the sound alone does not
    // prove that one was added.
    EXPECT_EQ(played("stickerSound"), 1);
    EXPECT_TRUE(stickers().empty());
    tapAt(stickerButton(2), 11);  // the bar was dragged
    EXPECT_TRUE(stickers().empty());
    tapAt(stickerButton(2), 10);
    EXPECT_EQ(stickers().size(), 1u);
    // Only two sounds in all: one for the tap in the gap and one for the slide of 10. The slide of
    // 11 gave neither sound nor sticker, so the limit for a tap lies between the two.
    EXPECT_EQ(played("stickerSound"), 2);
}

TEST_F(Booth, TouchingAPlacedStickerSendsItsNumberAndBringsItToTheFront) {
    tapAt(stickerButton(3));
    tapAt(stickerButton(4));
    auto first = stickers().at(0);
    rt::LogCapture log;
    // The later sticker lies in front at the placing point; move it away first.
    dragTo({photoScreen::stickX, photoScreen::stickY}, {photoScreen::stickX, photoScreen::stickY - 250});
    // Moving it up by 250 clears more than the 160 allowed for a sticker's longer side, so the
    // first sticker lies free at the placing point.
    input.touchUp({photoScreen::stickX, photoScreen::stickY - 250});
    tapAt({photoScreen::stickX, photoScreen::stickY});
    // The press sends the event, once for each touch: the drag reports 4 and the tap reports 3.
    // Capturing starts after both stickers were placed.
    EXPECT_EQ(trackedActions(log), (std::vector<std::string>{"photo/Sticker Selected/4", "photo/Sticker Selected/3"}));
    EXPECT_EQ(screen->stickerLayer()->getChildAt(screen->stickerLayer()->numChildren() - 1), first);
}

TEST_F(Booth, AStickerDraggedIntoTheTrashOpensTheLidAndIsDeletedWhenLetGo) {
    tapAt(stickerButton(1));
    tapAt(stickerButton(2));
    auto kept = stickers().at(0);
    const rt::Point inZone{620, 990}, outside{480, 900};
    // Both stickers lie on the same point with the second in front, so the second is the one
    // picked up and the first is the one that must survive.
    dragTo({photoScreen::stickX, photoScreen::stickY}, inZone);
    EXPECT_TRUE(screen->recicleOpened);
    advance(600);
    EXPECT_DOUBLE_EQ(lid()->y(), photoScreen::kLidOpenY);
    input.touchMove(outside);
    frame();
    EXPECT_FALSE(screen->recicleOpened);
    advance(1000);
    EXPECT_NEAR(lid()->y(), photoScreen::kLidClosedY, 1);
    input.touchMove(inZone);
    frame();
    input.touchUp(inZone);
    // No frame runs between the release and these checks, so the deletion, the sound and the reset
    // of recicleOpened must all happen in the release itself.
    EXPECT_EQ(stickers(), std::vector<rt::DisplayObjectPtr>{kept});
    EXPECT_EQ(played("gunoiSound"), 1);
    EXPECT_FALSE(screen->recicleOpened);
    // The one left, let go outside the trash, stays where it was put.
    dragTo({photoScreen::stickX, photoScreen::stickY}, outside);
    input.touchUp(outside);
    EXPECT_EQ(stickers(), std::vector<rt::DisplayObjectPtr>{kept});
    // It was gripped exactly at its own position, so there is no offset between finger and sticker
    // and it ends at the finger's coordinates.
    EXPECT_EQ(kept->x(), outside.x);
    EXPECT_EQ(kept->y(), outside.y);
}

TEST_F(Booth, TheBrideDraggedComesInFrontOfTheStickersAndStopsAtTheFrame) {
    tapAt(stickerButton(1));
    auto bride = screen->bride();
    const double x0 = bride->x(), y0 = bride->y();
    dragTo({360, 700}, {390.6, 720.4});
    // The fraction is cut from the finished position: the finger moved by 30.6 and 20.4, yet she
    // stands on whole numbers.
    EXPECT_EQ(bride->x(), std::trunc(x0 + 30.6));
    EXPECT_EQ(bride->y(), std::trunc(y0 + 20.4));
    EXPECT_EQ(screen->stickerLayer()->getChildAt(screen->stickerLayer()->numChildren() - 1), bride);
    input.touchMove({30, 720.4});  // onto the frame's left band
    frame();
    const double atBorder = bride->x();
    // The step that reaches the band is still carried out, 30 - 360 = -330 from her start, and
    // only then does the drag end. That is why the finger's way back to x 200 no longer moves her.
    EXPECT_EQ(atBorder, std::trunc(x0 - 330));
    input.touchMove({200, 720});
    frame();
    EXPECT_EQ(bride->x(), atBorder) << "the drag ended at the frame";
    input.touchUp({200, 720});
}

TEST_F(Booth, AFingerOnNoPixelOfTheBrideStartsNoDrag) {
    auto bride = screen->bride();
    const double x0 = bride->x();
    // The event is sent straight to the bride instead of through the input router, so her own
    // listener has to turn it down, whatever the router would have picked as the target at this
    // point.
    rt::MouseEvent down(rt::MouseEvent::MOUSE_DOWN, true, 100, 300);  // sky, inside her bounds
    stage->setPointer({100, 300});
    bride->dispatchEvent(down);
    input.touchMove({150, 300});
    frame();
    EXPECT_EQ(bride->x(), x0);
    EXPECT_TRUE(screen->parentsUnderPoint.empty());
}

TEST_F(Booth, RemoveAllAsksFirstAndLeavesOnlyTheBride) {
    auto panel = screen->getChildByName("confirmPannel");
    ASSERT_FALSE(panel->visible());
    tapAt({620, 1010});  // Yes with nothing placed changes nothing
    ASSERT_TRUE(panel->visible());
    tapAt({250, 720});
    EXPECT_FALSE(panel->visible());
    EXPECT_EQ(screen->stickerLayer()->numChildren(), 1);

    // Three stickers are placed so that No can be seen to keep them all before Yes clears them.
    // The same panel object is shown and hidden each time, with Yes at x 250 and No at x 470.
    for (int n : {1, 2, 3}) tapAt(stickerButton(n));
    tapAt({620, 1010});
    tapAt({470, 720});  // No
    EXPECT_FALSE(panel->visible());
    EXPECT_EQ(stickers().size(), 3u);
    tapAt({620, 1010});
    tapAt({250, 720});
    EXPECT_EQ(screen->stickerLayer()->numChildren(), 1);
    EXPECT_EQ(screen->stickerLayer()->getChildAt(0), screen->bride());
}

TEST_F(Booth, TheBackgroundButtonCyclesTheBackdropsWithWrap) {
    rt::LogCapture log;
    auto backdrop = screen->getChildByNameAs<rt::MovieClip>("myBg");
    ASSERT_EQ(backdrop->totalFrames(), 4);
    std::vector<int> shown;
    for (int i = 0; i < 5; ++i) {
        tapAt({84, 1180});
        shown.push_back(backdrop->currentFrame());
    }
    // The backdrop starts on frame 1, so five taps run past the last frame, 4, and wrap to 1. The
    // events carry the number of the frame just reached, not of the one left.
    EXPECT_EQ(shown, (std::vector<int>{2, 3, 4, 1, 2}));
    EXPECT_EQ(trackedActions(log), (std::vector<std::string>{"photo/Bg Button Used/Bg2", "photo/Bg Button Used/Bg3",
                                                             "photo/Bg Button Used/Bg4", "photo/Bg Button Used/Bg1",
                                                             "photo/Bg Button Used/Bg2"}));
    EXPECT_FALSE(backdrop->isPlaying());
}

TEST_F(Booth, TheSavedPictureLeavesOutTheSevenControlsAndNothingElse) {
    tapAt(stickerButton(1));
    takePicture();
    const auto& added = testServices.gallery->added();
    ASSERT_EQ(added.size(), 1u);
    const rt::BitmapData& picture = *added[0].picture;
    ASSERT_EQ(picture.width(), 720);
    ASSERT_EQ(picture.height(), 1280);
    EXPECT_EQ(added[0].name, Repository::gameId);
    EXPECT_EQ(screen->notices().count(), 1u);

    // The screen as it shows now, the controls back, the notice up.
    rt::BitmapData live(720, 1280, false, 0xFFFFFFFF);
    rt::drawInto(live, *screen);
    struct Spot {
        const char* what;
        int x, y;
    };
    // Each spot lies on a control. The live drawing shows the control there, so a different pixel
    // in the saved picture means that it was hidden during the capture.
    for (const Spot& s : {Spot{"menu bar", 70, 70}, Spot{"more games", 650, 70}, Spot{"camera", 636, 1185},
                          Spot{"background button", 84, 1185}, Spot{"sticker bar", 218, 1180}, Spot{"band", 360, 1260},
                          Spot{"trash can", 620, 1010}})
        EXPECT_NE(picture.getPixel32(s.x, s.y), live.getPixel32(s.x, s.y)) << s.what << " is in the picture";
    // The opposite check: these spots must match, which would fail if the capture hid more than
    // the controls.
    for (const Spot& s :
         {Spot{"bride", 360, 700}, Spot{"frame", 30, 600}, Spot{"sticker", 376, 756}, Spot{"backdrop", 150, 950}})
        EXPECT_EQ(picture.getPixel32(s.x, s.y), live.getPixel32(s.x, s.y)) << s.what << " is missing";
    EXPECT_NE(picture.getPixel32(360, 190), live.getPixel32(360, 190)) << "the notice comes after the picture";
    // Hiding lasts only for the capture, so all seven have to be visible again by now.
    for (const char* name : {"menuButoane", "saveBtn", "moreGamesBtn", "bgBtn", "stickerSlider", "slider", "recicle"})
        EXPECT_TRUE(screen->getChildByName(name)->visible()) << name;
}

TEST_F(Booth, ARefusedPictureShowsTheNotSavedNotice) {
    testServices.gallery->refuse(true);
    rt::LogCapture log;
    takePicture();
    EXPECT_TRUE(log.contains("Nu merge"));
    auto shown = screen->notices().shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->className(), photoScreen::NOT_SAVED_NOTICE);
    testServices.gallery->refuse(false);
    takePicture();
    // The first notice is still up, so the new one comes second in the list, at index 1.
    EXPECT_EQ(screen->notices().shown().at(1)->className(), photoScreen::SAVED_NOTICE);
}

TEST_F(Booth, EachNoticeFadesThreeSecondsAfterItsOwnCapture) {
    takePicture();
    auto first = screen->notices().shown().at(0);
    advance(1000);
    takePicture();
    auto second = screen->notices().shown().at(1);
    EXPECT_EQ(testServices.gallery->added().size(), 2u);
    // Time since the first capture: 1000 waited, about 333 for the ten frames of takePicture, and
    // 1767 here, 3100 in all. The second capture is only 1767 old, so its notice must still be
    // fully opaque.
    advance(2000 - 333 + 100);  // 3.1 s after the first capture
    EXPECT_LT(first->alpha(), 1);
    EXPECT_EQ(second->alpha(), 1);
    // This brings the first capture to 4366 ms and the second to about 3033, so the second notice
    // has only just begun to fade.
    advance(1266);  // the first gone, the second fading since 3 s after its capture
    EXPECT_FALSE(first->parent());
    EXPECT_LT(second->alpha(), 1);
    advance(1000);
    EXPECT_FALSE(second->parent());
    EXPECT_EQ(screen->notices().count(), 0u);
}

TEST_F(Booth, ATapDuringTheFlashRestartsItAndTakesOnePicture) {
    tapAt({636, 1180});
    loop->frames(*clock, 4);
    tapAt({636, 1180});
    loop->frames(*clock, 5);
    EXPECT_TRUE(testServices.gallery->added().empty()) << "the flash started again from frame 2";
    // Together with the five frames above this makes ten since the second tap, the same wait as in
    // takePicture.
    loop->frames(*clock, 5);
    EXPECT_EQ(testServices.gallery->added().size(), 1u);
    // The sound belongs to the tap and not to the capture, so two sounds go with one picture.
    EXPECT_EQ(played("saveSound"), 2);
}

// The booth through the controller, from the game's start.
class BoothInGame : public ::testing::Test {
protected:
    static constexpr int kSwap = 70;
    // The booth is added before the intro is destroyed, and the frames that follow give the change
    // of screens time to finish.
    void enter() {
        world.controller().addPhotoScreen();
        world.controller().destroyIntro();
        world.frames(kSwap);
    }
    // Gives null while some other screen is the current one.
    std::shared_ptr<photoScreen> booth() const {
        return std::dynamic_pointer_cast<photoScreen>(world.controller().currentScreen());
    }
    // Hits of other types are left out, so an empty result means that no event was sent, not that
    // nothing was.
    std::vector<std::string> events() const {
        std::vector<std::string> found;
        for (const auto& hit : world.services.analytics->hits())
            if (hit.type == rt::AnalyticsHit::Type::Event)
                found.push_back(hit.category + "/" + hit.action + "/" + hit.label);
        return found;
    }
    bool tapLeave(const char* button) { return world.tapOn("photoScreen/confirmQuitScreen/" + std::string(button)); }

    gametest::GameWorld world;
};

TEST_F(BoothInGame, TheBackKeyClosesOnlyTheTutorialThenOpensTheLeavePanelThenDoesNothing) {
    enter();
    ASSERT_TRUE(booth());
    // Unlike the tests below, this one does not clear tutorialAvailable, so the tutorial is open
    // on arrival and takes the first press of the back key.
    auto tutorial = booth()->getChildByName("tutorialScreen");
    ASSERT_TRUE(tutorial->visible());
    world.back();
    EXPECT_FALSE(tutorial->visible());
    EXPECT_FALSE(booth()->leavePanel());
    EXPECT_FALSE(Repository::tutorialAvailable);
    world.back();
    auto panel = booth()->leavePanel();
    ASSERT_TRUE(panel);
    EXPECT_EQ(Repository::GAME_STATE, "quitScreen");
    // The same panel pointer and an unchanged number of children show that the third press neither
    // replaced the panel nor put a second one on top.
    const int children = booth()->numChildren();
    world.back();
    EXPECT_EQ(booth()->leavePanel(), panel);
    EXPECT_EQ(booth()->numChildren(), children);
    EXPECT_EQ(world.screenClass(), "photoScreen");
}

TEST_F(BoothInGame, HomeNoBackYesLeadsToTheVillageWithTheExitEvent) {
    Repository::tutorialAvailable = false;
    enter();
    booth()->goHome();
    auto no = booth()->leavePanel()->getChildByName("noBtn");
    // Measured before the press, because a pressed button is drawn at a smaller scale and its
    // rectangle would shrink with it.
    const rt::Rectangle shown = rt::visibleStageRect(*no, *world.stage);
    world.input.touchDown({shown.x + shown.width / 2, shown.y + shown.height / 2});
    EXPECT_DOUBLE_EQ(no->scaleX(), com::utils::kPressedScale);
    // The finger goes 50 left of and above the button's top left corner, so the release falls
    // outside it at either scale.
    world.input.touchMove({shown.x - 50, shown.y - 50});
    world.input.touchUp({shown.x - 50, shown.y - 50});
    EXPECT_DOUBLE_EQ(no->scaleX(), 1) << "the finger left it";
    ASSERT_TRUE(booth()->leavePanel()) << "a press that slid off is no tap";
    // No must also cancel the choice of Home. The Yes further down, reached by the back key, leads
    // to the village, whereas Yes straight after Home leads to the title screen, as in the next
    // test.
    ASSERT_TRUE(tapLeave("noBtn"));
    EXPECT_EQ(Repository::GAME_STATE, "photoScreen");
    EXPECT_FALSE(booth()->leavePanel());
    world.back();
    ASSERT_TRUE(tapLeave("yesBtn"));
    world.frames(40);
    EXPECT_EQ(world.screenClass(), "villageScreen");
    // A single child means that the booth was taken off the controller and not just covered by the
    // new screen.
    EXPECT_EQ(world.controller().numChildren(), 1);
    EXPECT_EQ(events(), std::vector<std::string>{"photo/BackBtn Clicked/Exit Photo Booth"});
}

TEST_F(BoothInGame, HomeYesLeadsToTheTitleScreenWithoutTheExitEvent) {
    Repository::tutorialAvailable = false;
    enter();
    booth()->goHome();
    ASSERT_TRUE(tapLeave("yesBtn"));
    world.frames(40);
    EXPECT_EQ(world.screenClass(), "introScreen");
    EXPECT_EQ(world.controller().numChildren(), 1);
    EXPECT_TRUE(events().empty());
}

// The finger trail's sparkles are left out: each fades at its own random speed, some slower than any fixed wait.
int treeSize(const rt::DisplayObject& object) {
    // The object counts itself and then adds its subtrees. The trail layer counts as 1 whatever it
    // holds, so a stage with the trail and one childless sprite gives 3.
    int count = 1;
    if (object.className() == "MouseTrailer") return count;
    if (const auto* children = object.childList())
        for (const auto& child : *children) count += treeSize(*child);
    return count;
}

// One visit plays with everything that starts a timer, a tween or a listener.
TEST_F(BoothInGame, TwentyVisitsLeaveTheGameAsOneVisitDoes) {
    Repository::tutorialAvailable = false;
    struct Left {
        int tree;
        size_t tasks, tweens;
    };
    // Held weakly, so that the test does not itself keep the booth alive and spoil the check at
    // the end of the visit.
    std::weak_ptr<photoScreen> lastBooth;
    // A failed ASSERT in here leaves only the lambda, so the visits after it still run.
    auto visit = [&] {
        enter();
        world.frames(130);  // the sticker bar slides in
        lastBooth = booth();
        // The flash starts here and goes on while the sticker is placed and dragged.
        ASSERT_TRUE(world.tapOn("photoScreen/saveBtn"));
        ASSERT_TRUE(world.tapOn("photoScreen/stickerSlider/stickers1"));
        world.input.touchDown({photoScreen::stickX, photoScreen::stickY});
        world.input.touchMove({620, 990});
        world.frames(10);  // captured while the sticker is held over the opening lid
        // Letting go over the trash deletes the sticker, and the booth is left at once, without a
        // frame in between, so that its running animations are cut off midway.
        world.input.touchUp({620, 990});
        booth()->backClicked();
        ASSERT_TRUE(tapLeave("yesBtn"));  // the lid still closing, the notice waiting
        world.frames(40);
        auto village = std::dynamic_pointer_cast<com::screens::villageScreen>(world.controller().currentScreen());
        ASSERT_TRUE(village);
        village->destroyVillage();
        world.controller().destroyVillage();
        world.frames(2);
        EXPECT_TRUE(lastBooth.expired()) << "nothing holds on to a booth that was left";
    };
    auto left = [this] {
        // The wait also lets short timers and tweens run out, so that what is counted is what
        // stays.
        world.frames(90);  // the finger trail fades out
        return Left{treeSize(*world.stage), rt::Scheduler::main().pendingCount(),
                    rt::TweenEngine::main().activeCount()};
    };
    visit();
    // One visit is the measure, not an untouched world: things made once and then kept are in both
    // counts, and only what grows with each visit makes a difference.
    const Left once = left();

    // Starts at 1 because the first visit is already done; 19 more make twenty.
    for (int i = 1; i < 20; ++i) visit();
    const Left twenty = left();

    EXPECT_EQ(twenty.tree, once.tree);
    EXPECT_EQ(twenty.tasks, once.tasks);
    EXPECT_EQ(twenty.tweens, once.tweens);
    // One picture for each visit shows that they all got as far as the capture, without which
    // equal counts would prove little.
    EXPECT_EQ(world.services.gallery->added().size(), 20u);
}

}  // namespace
