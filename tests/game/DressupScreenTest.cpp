// The dress-up and makeup screen on the shipped art: modes, category taps and
// the item list, item choice, check marks and voices, the brush and its
// paint record, clearing, and the two exits with their teardown.
#include <gtest/gtest.h>

#include <variant>

#include "DressupFixture.h"
#include "com/screens/MakeupBrush.h"
#include "com/utils/SnapshotBlock.h"
#include "runtime/core/graphics.h"
#include "runtime/core/sprite.h"
#include "runtime/time/tween.h"

using com::data::PaintRecord;
using com::screens::MakeupBrush;

namespace {

// Gives -1 when the key is absent and -2 when it holds something other than a number, such as
// paint. That keeps both apart from 0, which a clear records.
int numberIn(const com::data::BrideRecord& record, const std::string& key) {
    auto it = record.find(key);
    if (it == record.end()) return -1;
    const int* n = std::get_if<int>(&it->second);
    return n ? *n : -2;
}

// Null means either no entry or an entry that is a number. The pointer leads into the record
// itself, so it holds just as long as that entry is not replaced or erased.
const PaintRecord* paintIn(const com::data::BrideRecord& record, const std::string& key) {
    auto it = record.find(key);
    return it == record.end() ? nullptr : std::get_if<PaintRecord>(&it->second);
}

// A tween the screen knows nothing of; a teardown stops it where it is.
struct OutsideTween {
    std::shared_ptr<rt::Sprite> object = std::make_shared<rt::Sprite>();
    int completed = 0;
    // The callback captures this, so the object must stay where it was built while the tween can
    // still run. The tests keep it as a local and let the screen's teardown stop the tween before
    // the local goes away.
    OutsideTween() {
        rt::Tween::to(object, 10, {{"x", 500}}, {.onComplete = [this] { ++completed; }});
    }
};

}  // namespace

TEST_F(DressupFixture, EachModeShowsItsBackgroundBarAndBridePoseAndSendsItsScreenView) {
    struct Case {
        const char* state;
        int bgFrame;
        const char* shownBar;
        const char* hiddenBar;
        double x, y, scale;
        const char* view;
    };
    for (const Case& c :
         {Case{"dressupScreen", 2, "dressupButtonsHolder", "makeupButtonsHolder", 384, 664, 0.45, "/dressup"},
          Case{"makeupScreen", 1, "makeupButtonsHolder", "dressupButtonsHolder", 450, 2160, 1.8, "/makeup"}}) {
        // Capturing has to begin before open, because the screen view is sent while the screen
        // opens.
        rt::LogCapture log;
        open(c.state);
        EXPECT_EQ(child("bg")->asMovieClip()->currentFrame(), c.bgFrame) << c.state;
        EXPECT_TRUE(child(c.shownBar)->visible()) << c.state;
        EXPECT_FALSE(child(c.hiddenBar)->visible()) << c.state;
        EXPECT_DOUBLE_EQ(screen->bride()->x(), c.x);
        EXPECT_DOUBLE_EQ(screen->bride()->y(), c.y);
        EXPECT_DOUBLE_EQ(screen->bride()->scaleX(), c.scale);
        EXPECT_TRUE(log.contains("-- track screen: " + Repository::gameId + c.view)) << c.state;
        EXPECT_FALSE(child("bgSlider")->visible());
        EXPECT_EQ(child("makeupHolder")->alpha(), 0);
        // GAME_SCREEN is a weak reference: it gives access to the screen without keeping it alive.
        EXPECT_EQ(Repository::GAME_SCREEN.lock(), screen);
        // Takes the first mode's screen off the stage so that the second one opens on an empty
        // stage.
        stage->removeChildren();
    }
}

TEST_F(DressupFixture, OnAWideDeviceTheListItsBackdropAndMaskMoveRightButTheBrideDoesNot) {
    // The margin is (800 - 720) / 2 = 40. It is set after the fixture's SetUp, which puts wr back
    // to the design width, and before open, so the screen is laid out with it.
    DocumentClass::wr = 800;  // side margin 40
    open("dressupScreen");
    EXPECT_DOUBLE_EQ(child("mySlider")->x(), 680);
    EXPECT_DOUBLE_EQ(child("mymask")->x(), 40);
    EXPECT_DOUBLE_EQ(child("bgSlider")->x(), 40);
    // The same 384 as at the design width: the bride's position takes no side margin.
    EXPECT_DOUBLE_EQ(screen->bride()->x(), 384);
}

TEST_F(DressupFixture, ACategoryTapCountsWhenTheFingerMovedAtMostTenUnits) {
    // 10 and 11 stand on either side of the limit, which is inclusive.
    for (double moved : {10.0, 11.0}) {
        open("dressupScreen");
        auto veil = categoryButton("veil");
        tapAt(centreOf(*veil), moved, 0);
        // This expectation follows kTapTolerance, while the item test below writes 10 out. A
        // changed tolerance therefore needs the values in both tests looked at.
        const bool selected = moved <= dressupScreen::kTapTolerance;
        EXPECT_EQ(veil->currentFrame(), selected ? 2 : 1) << moved;
        EXPECT_EQ(screen->myCategory, selected ? "veil" : "") << moved;
        // A rejected tap must leave no trace: no list entry, no backdrop and no slider flag.
        EXPECT_EQ(listEntry("veil1") != nullptr, selected) << moved;
        EXPECT_EQ(child("bgSlider")->visible(), selected);
        EXPECT_EQ(Repository::sliderVerticalVisible, selected);
        stage->removeChildren();
    }
}

TEST_F(DressupFixture, AnItemTapCountsWhenTheFingerMovedAtMostTenUnits) {
    for (double moved : {10.0, 11.0}) {
        // The first pass records veil 2. Left in place, it would dress the bride at the next open
        // and make the 11 unit pass find 2 instead of -1.
        Repository::PERS2.clear();
        open("dressupScreen");
        // The category is chosen with a still finger and the list is given time to settle, so that
        // the entry's centre measured next is where the tap will land.
        chooseCategory("veil");
        auto entry = listEntry("veil2");
        tapAt(centreOf(*entry), 0, moved);
        advance(1100);  // a drag moves the list; let it settle
        EXPECT_EQ(part("veil2")->visible(), moved <= 10) << moved;
        EXPECT_EQ(numberIn(Repository::PERS2, "veil"), moved <= 10 ? 2 : -1) << moved;
        stage->removeChildren();
    }
}

TEST_F(DressupFixture, MakeupZoomsInForAPaintedCategoryAndBackForAnItemCategory) {
    open("makeupScreen", 1);
    chooseCategory("lips");
    // Some categories have their own items for each bride, marked by a letter: bride 1 uses A, 2
    // uses B and 3 uses C. So "lips" becomes "lipsA" here, while names such as "veil" and
    // "eyebrows" stay as they are.
    EXPECT_EQ(screen->currentCategory, "lipsA");
    EXPECT_NE(listEntry("lipsA1"), nullptr);
    EXPECT_DOUBLE_EQ(screen->bride()->x(), 450);
    EXPECT_DOUBLE_EQ(screen->bride()->y(), 2510);
    // The zoomed scale is 1.8 x 1.2 = 2.16, a product that need not be exact in floating point,
    // hence the tolerance.
    EXPECT_NEAR(screen->bride()->scaleX(), 2.16, 1e-12);
    chooseCategory("eyes");
    EXPECT_NE(listEntry("eyesA1"), nullptr);
    EXPECT_EQ(listEntry("lipsA1"), nullptr);
    // Both position and scale return to the makeup pose, so zooms do not add up over several
    // category changes.
    EXPECT_DOUBLE_EQ(screen->bride()->y(), 2160);
    EXPECT_DOUBLE_EQ(screen->bride()->scaleY(), 1.8);
    // 344 is the topLimit the fixture sets: a new list starts from the top again.
    EXPECT_DOUBLE_EQ(child("mySlider")->y(), 344);
}

TEST_F(DressupFixture, ChoosingHairTwoOverHairFiveSwapsThePartsAndTheRecord) {
    // The record is filled before open because the screen dresses the bride from it while opening;
    // the assertion after it confirms that hair 5 is on.
    Repository::PERS2["hair"] = 5;
    open("dressupScreen");
    ASSERT_TRUE(part("hair5")->visible());
    chooseCategory("hair");
    tapEntry("hair2");
    EXPECT_TRUE(part("hair2")->visible());
    for (int n : {1, 3, 4, 5, 6}) EXPECT_FALSE(part("hair" + std::to_string(n))->visible()) << n;
    EXPECT_EQ(numberIn(Repository::PERS2, "hair"), 2);
}

TEST_F(DressupFixture, OnlyTheFirstChoiceInACategoryShowsItsCheckAndSendsItsEvent) {
    open("dressupScreen");
    auto mark = categoryButton("veil")->getChildByName("bifa");
    // bifeNumber counts the check marks still hidden, 11 at first in dress-up mode. It goes down
    // by one at a category's first choice and not at later ones.
    const int hidden = screen->bifeNumber;
    EXPECT_EQ(hidden, 11);
    EXPECT_FALSE(mark->visible());
    chooseCategory("veil");
    rt::LogCapture log;
    tapEntry("veil1");
    EXPECT_TRUE(mark->visible());
    EXPECT_EQ(screen->bifeNumber, hidden - 1);
    EXPECT_EQ(played("clingMp3"), 1);
    EXPECT_TRUE(log.contains("-- track action: dressup/veil clicked/1"));
    // Emptied so that the search after the second choice cannot find the event of the first.
    log.clear();
    tapEntry("veil2");
    EXPECT_TRUE(part("veil2")->visible());
    EXPECT_EQ(played("clingMp3"), 1);
    EXPECT_FALSE(log.contains("-- track action:"));
    // The item she already wears: nothing at all.
    const size_t sounds = sound->records().size();
    // A repeated choice would show up as a new sound record or as an extra child of the screen, so
    // both counts are taken just before the tap.
    const int children = screen->numChildren();
    tapEntry("veil2");
    EXPECT_EQ(sound->records().size(), sounds);
    EXPECT_EQ(screen->numChildren(), children);  // no burst
}

TEST_F(DressupFixture, VoicesSpeakOnTheFirstThirdAndFifthChoiceWhateverClearsComeBetween) {
    open("dressupScreen");
    std::vector<int> voices;
    // Each entry is a running total, not the sound of that one tap. The result 1, 1, 2, 2, 3 thus
    // means that choices one, three and five spoke.
    auto choose = [&](const std::string& category, const std::string& item) {
        chooseCategory(category);
        tapEntry(item);
        voices.push_back(playedWithPrefix("elemSelectDressup"));
    };
    choose("veil", "veil1");
    choose("veil", "veil2");
    tapAt(centreOf(*screen->myClearBtn));  // a clear does not count
    // Were the clear counted, it would be the third choice and the total would already be 2 here.
    EXPECT_EQ(playedWithPrefix("elemSelectDressup"), 1);
    choose("earrings", "earrings1");
    choose("earrings", "earrings2");
    choose("necklace", "necklace1");
    EXPECT_EQ(voices, (std::vector<int>{1, 1, 2, 2, 3}));
    EXPECT_EQ(playedWithPrefix("elemSelectMakeup"), 0);
}

TEST_F(DressupFixture, ClearingEarringsHidesThemAndRecordsZero) {
    // Worn from the start, so the clear has something to hide and a number to replace.
    Repository::PERS2["earrings"] = 2;
    open("dressupScreen");
    chooseCategory("earrings");
    rt::LogCapture log;
    tapAt(centreOf(*screen->myClearBtn));
    for (int n = 1; n <= 10; ++n) EXPECT_FALSE(part("earrings" + std::to_string(n))->visible()) << n;
    // The entry stays with the value 0; it is not erased, which numberIn would give as -1.
    EXPECT_EQ(numberIn(Repository::PERS2, "earrings"), 0);
    EXPECT_FALSE(log.contains("-- track action:"));
    EXPECT_EQ(played("clingMp3"), 0);
}

TEST_F(DressupFixture, TheBrushPaintsJoinedStrokesAndRecordsThemAtFingerUp) {
    open("makeupScreen", 1);
    chooseCategory("lips");
    tapEntry("lipsA2");
    const auto& brush = screen->brush();
    ASSERT_TRUE(brush.isOut());
    EXPECT_EQ(brush.clip()->currentLabel(), "lips");
    EXPECT_EQ(child("makeupHolder")->alpha(), 1);
    advance(600);  // let the brush's pulse come back near rest

    auto layer = part("lipsAHolder");
    auto bride = screen->bride();
    auto tip = brush.clip()->getChildByName("hitZone");
    // Turns a finger position into layer units: take off the bride's position, divide by her
    // scale, take off the layer's offset, then add the brush tip's offset at the same scale. At
    // the lips zoom a finger at x 300 gives (300 - 450) / 2.16 = -69.4 before the last two steps,
    // and moving it by 30 moves the line by 13.9.
    auto expectedPoint = [&](rt::Point finger) {
        return rt::Point{(finger.x - bride->x()) / bride->scaleX() - layer->x() + tip->x() / bride->scaleX(),
                         (finger.y - bride->y()) / bride->scaleY() - layer->y() + tip->y() / bride->scaleY()};
    };
    // A point on the resting brush, the same one takeBrushTo presses. The second stroke can use it
    // again because the brush goes back to rest when the finger lifts.
    const rt::Point grip{MakeupBrush::kRestX - 0.5, MakeupBrush::kRestY - 8.5};
    // One frame runs after each move, so each finger point yields one line; the count of 7 below
    // relies on that. A failed ASSERT in here leaves just the lambda, not the whole test.
    auto stroke = [&](std::vector<rt::Point> fingers) {
        input.touchDown(grip);
        ASSERT_TRUE(brush.painting());
        for (rt::Point f : fingers) {
            input.touchMove(f);
            frame();
        }
        input.touchUp(fingers.back());
        EXPECT_FALSE(brush.painting());
    };
    stroke({{300, 680}, {330, 690}});
    advance(600);
    // The second stroke, lifted far outside the bride, still ends and records.
    stroke({{310, 700}, {700, 100}});

    const PaintRecord* paint = paintIn(Repository::PERS1, "lipsA");
    ASSERT_TRUE(paint);
    // Two styles, one MoveTo and four LineTo. The second stroke adds its two lines and nothing
    // else, so it joins on to the end of the first; a stroke with its own styles and MoveTo would
    // make the record longer.
    ASSERT_EQ(paint->size(), 7u);
    const auto* style = std::get_if<rt::LineStyle>(&(*paint)[0]);
    ASSERT_TRUE(style);
    EXPECT_EQ(style->thickness, 20);
    const auto* fill = std::get_if<rt::LineBitmapStyle>(&(*paint)[1]);
    ASSERT_TRUE(fill);
    EXPECT_FALSE(fill->repeat);
    EXPECT_TRUE(fill->smooth);
    EXPECT_EQ(fill->matrix, rt::Matrix{});
    ASSERT_TRUE(fill->bitmap);
    EXPECT_EQ(fill->bitmap->getPixel32(0, 0) >> 24, 0xFFu);  // the opaque pattern, drawn from its top-left
    // The pen starts at the tray's screen point, taken as layer units, and is never lifted.
    EXPECT_EQ(std::get<rt::MoveTo>((*paint)[2]), (rt::MoveTo{369, 1060}));
    // The points of both strokes in painting order; point i is entry 3 + i of the record, after
    // the styles and the MoveTo.
    const rt::Point fingers[] = {{300, 680}, {330, 690}, {310, 700}, {700, 100}};
    for (int i = 0; i < 4; ++i) {
        const auto* line = std::get_if<rt::LineTo>(&(*paint)[3 + i]);
        ASSERT_TRUE(line) << i;
        const rt::Point want = expectedPoint(fingers[i]);
        EXPECT_NEAR(line->x, want.x, 1e-9) << i;
        EXPECT_NEAR(line->y, want.y, 1e-9) << i;
    }
    EXPECT_EQ(layer->scrollRect(), (rt::Rectangle{0, 0, 52, 22}));  // the lips layer's rectangle in the art
    // Back at rest, pulsing again.
    EXPECT_DOUBLE_EQ(brush.clip()->x(), MakeupBrush::kRestX);
    EXPECT_DOUBLE_EQ(brush.clip()->y(), MakeupBrush::kRestY);
}

TEST_F(DressupFixture, ClearingLipsErasesTheLayerTakesTheBrushAwayAndRecordsZero) {
    open("makeupScreen", 1);
    chooseCategory("lips");
    tapEntry("lipsA1");
    paintOneStroke();
    ASSERT_TRUE(paintIn(Repository::PERS1, "lipsA"));
    // Holds the clip from before the clear, so it can still be asked for its parent once the brush
    // has been put away.
    auto brushClip = screen->brush().clip();

    tapAt(centreOf(*screen->myClearBtn));
    auto layer = std::dynamic_pointer_cast<rt::Sprite>(part("lipsAHolder"));
    EXPECT_TRUE(layer->graphics().empty());
    // 0 and not -2: the number has taken the place of the paint under the same key.
    EXPECT_EQ(numberIn(Repository::PERS1, "lipsA"), 0);
    EXPECT_FALSE(screen->brush().isOut());
    EXPECT_EQ(brushClip->parent(), nullptr);
    EXPECT_EQ(child("makeupHolder")->alpha(), 0);
}

TEST_F(DressupFixture, AnotherCategoryTakesTheBrushAwayAndKeepsThePaint) {
    open("makeupScreen", 1);
    chooseCategory("lips");
    tapEntry("lipsA1");
    paintOneStroke();
    chooseCategory("eyes");
    EXPECT_FALSE(screen->brush().isOut());
    // Putting the brush away differs from a clear: the recorded paint and the drawing on the layer
    // both remain.
    ASSERT_TRUE(paintIn(Repository::PERS1, "lipsA"));
    EXPECT_FALSE(std::dynamic_pointer_cast<rt::Sprite>(part("lipsAHolder"))->graphics().empty());
}

TEST_F(DressupFixture, TheBackButtonTakesItsAllDoneLookAfterTheLastCheckOfTheBar) {
    open("makeupScreen", 3);
    auto back = std::dynamic_pointer_cast<rt::MovieClip>(
        screen->getChildByNameAs<rt::DisplayObjectContainer>("menuButoane")->getChildByName("backBtn"));
    ASSERT_TRUE(back);
    EXPECT_EQ(screen->bifeNumber, 6);
    // One item for each of the bar's six categories. The names with a C are the third bride's own
    // items, the others are shared.
    const std::pair<const char*, const char*> picks[] = {{"eyes", "eyesC2"},           {"eyebrows", "eyebrows2"},
                                                         {"eyelashes", "eyelashesC1"}, {"eyeshadow", "eyeshadow1"},
                                                         {"blush", "blush1"},          {"lips", "lipsC1"}};
    for (const auto& [category, item] : picks) {
        // Looked at before each pick, so the button is seen to keep its first look until the sixth
        // check appears.
        EXPECT_EQ(back->currentFrame(), 1) << category;
        chooseCategory(category);
        tapEntry(item);
    }
    EXPECT_EQ(screen->bifeNumber, 0);
    EXPECT_EQ(back->currentFrame(), 2);
}

TEST_F(DressupFixture, BackStoresASnapshotAtScaleOneWithoutPaintThenShowsTheVillage) {
    open("makeupScreen", 2);
    chooseCategory("lips");
    tapEntry("lipsB1");
    paintOneStroke();
    // Kept in a local because teardown empties the screen, while the bride's scale and tweens are
    // examined afterwards.
    auto bride = screen->bride();
    OutsideTween outside;
    // Nothing advances between the two calls, so the second one arrives while the first is still
    // under way. The counts of 1 below fail if it is acted on.
    screen->backClicked();
    screen->backClicked();  // a second press while the curtain closes does nothing
    advance(2000);
    EXPECT_EQ(villages, 1);
    EXPECT_EQ(removed, 1);
    // The lips zoom had her at 2.16; the snapshot is taken at scale 1 whatever the zoom was.
    EXPECT_DOUBLE_EQ(bride->scaleX(), 1);
    EXPECT_FALSE(bride->getChildByName("lipsBHolder")->visible());
    ASSERT_TRUE(DocumentClass::myCookie.bmd2.has_value());
    const auto decoded = com::utils::SnapshotBlock::decode(*DocumentClass::myCookie.bmd2);
    ASSERT_TRUE(decoded.picture) << decoded.error;
    EXPECT_EQ(decoded.picture->width(), 1600);
    // The stored copy has 0 where the live record has paint, which matches the hidden paint layer
    // in the snapshot.
    EXPECT_EQ(numberIn(DocumentClass::myCookie.pers2, "lipsB"), 0);
    // The live record keeps the paint of the visit.
    EXPECT_TRUE(paintIn(Repository::PERS2, "lipsB"));
    // Torn down: no children, and nothing left running for it.
    EXPECT_EQ(screen->numChildren(), 0);
    EXPECT_FALSE(rt::TweenEngine::main().isTweening(bride.get()));
    // Teardown stops tweens that are not the screen's own too, and without calling their
    // onComplete.
    EXPECT_FALSE(rt::TweenEngine::main().isTweening(outside.object.get()));
    EXPECT_EQ(outside.completed, 0);
    // The stage outlives the screen, so a listener left on it would still be called for a screen
    // already torn down.
    EXPECT_FALSE(stage->hasEventListener(rt::MouseEvent::MOUSE_UP));
}

TEST_F(DressupFixture, HomeStoresNothingAndTearsDownAtOnceEvenWhilePainting) {
    open("makeupScreen", 2);
    int enterIntro = 0;
    screen->addEventListener(dressupScreen::ENTER_INTRO, [&](rt::Event&) { ++enterIntro; });
    chooseCategory("eyes");
    tapEntry("eyesB3");
    chooseCategory("lips");
    tapEntry("lipsB1");
    // Moves the brush without lifting the finger, so goHome comes in the middle of a stroke.
    takeBrushTo(rt::Point{300, 690});
    ASSERT_TRUE(screen->brush().painting());
    OutsideTween outside;
    screen->goHome();
    EXPECT_FALSE(rt::TweenEngine::main().isTweening(outside.object.get()));
    EXPECT_EQ(enterIntro, 1);
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(villages, 0);
    // SetUp gives each test a new PlayerData, so a snapshot found here could only come from
    // goHome.
    EXPECT_FALSE(DocumentClass::myCookie.bmd2.has_value());
    EXPECT_EQ(numberIn(Repository::PERS2, "eyesB"), 3);  // the visit's choices stay in memory
    EXPECT_EQ(screen->numChildren(), 0);
    EXPECT_FALSE(screen->brush().isOut());
    EXPECT_FALSE(stage->hasEventListener(rt::MouseEvent::MOUSE_UP));
    // The finger lifts after the teardown: that stroke is never recorded.
    input.touchUp({300, 690});
    // Time for delayed work to run, had the teardown left some behind.
    advance(1000);
    // A stroke enters the record at finger up, and by then nothing is listening.
    EXPECT_EQ(paintIn(Repository::PERS2, "lipsB"), nullptr);
    EXPECT_EQ(outside.completed, 0);
}

TEST_F(DressupFixture, TheBrushSoundsWhenItsTipTouchesTheLayerAtMostOnceIn800Ms) {
    open("makeupScreen", 2);
    chooseCategory("lips");
    tapEntry("lipsB1");
    // Without a point the brush is just picked up, so the move that brings its tip over the layer
    // is the one made next.
    takeBrushTo(std::nullopt);
    // The tip (45 left of and 75 above the finger) over the lips layer.
    input.touchMove({300, 820});
    // The tip is then at (255, 745) and stays on the layer for ten frames. The first contact
    // sounds and closes the gate, so the count stays at 1.
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_EQ(played("fardMp3"), 1);
    EXPECT_FALSE(screen->brush().canPlaySound());
    // The tip still touches, so the sound comes again as soon as the gate reopens, and that closes
    // it for another 800 ms.
    advance(800);
    EXPECT_EQ(played("fardMp3"), 2);
    input.touchUp({300, 820});
    // Lifting the finger opens the gate at once, without waiting for the rest of the 800 ms.
    EXPECT_TRUE(screen->brush().canPlaySound());
}
