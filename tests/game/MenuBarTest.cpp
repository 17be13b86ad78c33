/*
 * Plays the dress-up screen's menu bar on a simulated stage with taps and hand-advanced time, then
 * checks positions, volumes, links, save notices and written pictures. A test sets any Repository
 * state the bar reads when it appears, calls showScreen() to build and settle the screen, then
 * openBar() before it taps a button by its offset from the bar. The controls are plain coloured
 * blocks, so that the later tests can decode the saved JPEG and tell from a pixel's colour whether
 * a control was hidden. Those tests swap the recording gallery for one that writes real files.
 */
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>

#include "WidgetFixture.h"
#include "com/utils/IGoHome.h"
#include "runtime/core/log.h"
#include "runtime/core/sprite.h"

using com::data::Repository;
using com::utils::menuButtons;

namespace {

// A screen that carries the bar, as the dress-up screen lays it out.
class TestScreen : public rt::MovieClip, public com::utils::IGoHome {
public:
    void goHome() override { ++homes; }
    // A count rather than a flag, so that a second call from a tap that should do nothing would
    // show as 2.
    int homes = 0;
};

// A coloured rectangle in stage coordinates, with x and y at its top left corner. The blocks below
// do not overlap one another or the bride, so the pixel at a block's centre is either its own
// colour or the background's.
struct Control {
    const char* name;
    double x, y, w, h;
    uint32_t rgb;
    // The bride at 300, 500 with size 120 x 300 has her centre at 360, 650.
    rt::Point centre() const { return {x + w / 2, y + h / 2}; }
};

constexpr uint32_t kBackground = 0xEEEEEE;
const Control kBride{"bride", 300, 500, 120, 300, 0x8E24AA};
// The names are the ones the tests look up on the screen. The last two make up the item list,
// which the saved picture keeps when it is not marked as being on screen.
const std::vector<Control> kDressupControls = {{"moreGamesBtn", 610, 30, 80, 80, 0xE53935},
                                               {"slider", 0, 1000, 720, 100, 0x1E88E5},
                                               {"dressupButtonsHolder", 0, 1140, 720, 100, 0x43A047},
                                               {"bgSlider", 575, 330, 60, 620, 0xFB8C00},
                                               {"mySlider", 645, 330, 60, 620, 0x00897B}};

// The rectangle is drawn from the sprite's own origin and the sprite is then moved, so its x and y
// equal the control's.
std::shared_ptr<rt::Sprite> block(const Control& c) {
    auto sprite = std::make_shared<rt::Sprite>();
    sprite->setName(c.name);
    sprite->graphics().beginFill(c.rgb);
    sprite->graphics().drawRect(0, 0, c.w, c.h);
    sprite->graphics().endFill();
    sprite->setX(c.x);
    sprite->setY(c.y);
    return sprite;
}

// Decoded pixels, three bytes each in red, green, blue order, with rows from the top and no
// padding between them.
struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;
    uint32_t at(rt::Point p) const {
        // The fractions are cut off before the index is formed. In a picture 720 wide, the point
        // 360, 650 gives (650 * 720 + 360) * 3 = 1405080. The point must lie inside the picture.
        const size_t i = (size_t(p.y) * size_t(width) + size_t(p.x)) * 3;
        return uint32_t(rgb[i]) << 16 | uint32_t(rgb[i + 1]) << 8 | rgb[i + 2];
    }
};

// Reads the whole file into memory and decodes it to RGB. The libjpeg calls depend on their order:
// error handler, create, source, header, output settings, start, rows, finish, destroy.
Picture decodeJpeg(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    // The handler has to be in place before the decompressor is created, because creation already
    // reports its errors through it.
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    // libjpeg reads from this buffer in place, so bytes must stay alive and unchanged until
    // decoding has finished.
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    // Reading the header fills in a default output colour space, so the choice goes after it and
    // before the start. RGB output gives the three bytes per pixel that the buffer is sized for.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    // The output size is settled once decompression has started, so the buffer cannot be sized
    // earlier.
    Picture picture{int(info.output_width), int(info.output_height), {}};
    picture.rgb.resize(size_t(picture.width) * size_t(picture.height) * 3);
    while (info.output_scanline < info.output_height) {
        // Reading a row advances output_scanline, so the target address is worked out afresh for
        // each one.
        JSAMPROW row = picture.rgb.data() + size_t(info.output_scanline) * size_t(picture.width) * 3;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return picture;
}

// JPEG is lossy: colours match within a few steps per channel.
bool near(uint32_t a, uint32_t b) {
    // Red, green and blue are compared in turn, as ints so that a negative difference does not
    // wrap. Background 0xEEEEEE against 0xE53935 passes on red (238 - 229 = 9) but fails on green
    // (238 - 57 = 181).
    for (int shift : {16, 8, 0}) {
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 24) return false;
    }
    return true;
}

class MenuBar : public WidgetFixture {
protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        // A starting value that a test may replace, as long as it does so before showScreen().
        Repository::GAME_STATE = "dressupScreen";
    }

    // The screen with its background, bride and controls, and the bar on top at (70, 160).
    void showScreen() {
        // Later children lie over earlier ones, so the background goes in first and the bar last.
        // Putting the background later would cover the blocks in the saved picture.
        screen = std::make_shared<TestScreen>();
        screen->addChild(block({"background", 0, 0, 720, 1280, kBackground}));
        screen->addChild(block(kBride));
        for (const Control& c : kDressupControls) screen->addChild(block(c));
        bar = com::utils::Assets::createAs<menuButtons>("menuButoaneee");
        ASSERT_TRUE(bar);
        bar->setName("menuButoane");
        bar->setX(70);
        bar->setY(160);
        screen->addChild(bar);
        stage->addChild(screen);
        // This is the screen the Home button acts on. One test points it at another screen to show
        // that the bar uses the registration and not its own parent.
        Repository::GAME_SCREEN = screen;
        // Enough time for the bar to reach its resting place, so that tests start from settled
        // positions.
        advance(600);
    }
    rt::DisplayObject& child(const char* name) const {
        auto found = bar->getChildByName(name);
        EXPECT_TRUE(found) << name;
        return *found;
    }
    // Positions are relative to the bar, so 0, 0 is the toggle's place. The comparison is
    // practically exact, so a moving or fading button has to come to rest first.
    void expectAt(const char* name, double x, double y, double alpha) const {
        const rt::DisplayObject& button = child(name);
        EXPECT_DOUBLE_EQ(button.x(), x) << name;
        EXPECT_DOUBLE_EQ(button.y(), y) << name;
        EXPECT_DOUBLE_EQ(button.alpha(), alpha) << name;
    }
    // The tap on the toggle reverses the bar's state, so the bar must be folded when this is
    // called.
    void openBar() {
        tap(bar->x(), bar->y());
        advance(600);
        ASSERT_TRUE(bar->menuOpened);
    }
    // Needs an open bar: Save stands at offset 95 when the fan is out, but on a folded bar the
    // Back button is at that same spot. With the bar at 70, 70 the tap lands at 165, 70.
    void tapSave() { tap(bar->x() + 95, bar->y()); }
    int savesPlayed() const {
        int played = 0;
        for (const auto& r : sound->records())
            played += r.kind == rt::SoundRecord::Kind::Played && r.name == menuButtons::SAVE_SOUND;
        return played;
    }

    // The fixture holds its own reference, so the screen can still be examined after a test takes
    // it off the stage.
    std::shared_ptr<TestScreen> screen;
    std::shared_ptr<menuButtons> bar;
};

}  // namespace

TEST_F(MenuBar, FoldedTheFanHidesUnderTheToggleAndBackStandsWhereSaveOpens) {
    showScreen();
    EXPECT_DOUBLE_EQ(bar->x(), 70);
    EXPECT_DOUBLE_EQ(bar->y(), 70);  // up by 90 whatever its y
    EXPECT_FALSE(bar->menuOpened);
    for (const char* name : {"rateBtn", "soundBtn", "saveBtn", "homeBtn"}) expectAt(name, 0, 0, 0);
    expectAt("backBtn", 95, 0, 1);
    EXPECT_FALSE(child("blackScreen").visible());
    // While folded at 0, the button already carries the x it will take when open, the same 380
    // that is checked below.
    EXPECT_DOUBLE_EQ(*child("homeBtn").fieldAs<double>("ix"), 380);

    openBar();
    // The open buttons stand 95 apart, from 95 to 475. Back gives up the first place to Save and
    // moves to the fifth.
    expectAt("saveBtn", 95, 0, 1);
    expectAt("soundBtn", 190, 0, 1);
    expectAt("rateBtn", 285, 0, 1);
    expectAt("homeBtn", 380, 0, 1);
    expectAt("backBtn", 475, 0, 1);
    EXPECT_TRUE(child("blackScreen").visible());
    EXPECT_DOUBLE_EQ(child("blackScreen").alpha(), 0.8);

    tap(bar->x(), bar->y());
    advance(600);
    EXPECT_FALSE(bar->menuOpened);
    for (const char* name : {"rateBtn", "soundBtn", "saveBtn", "homeBtn"}) expectAt(name, 0, 0, 0);
    expectAt("backBtn", 95, 0, 1);
    EXPECT_FALSE(child("blackScreen").visible());
    EXPECT_DOUBLE_EQ(child("blackScreen").alpha(), 0);
}

TEST_F(MenuBar, ATapOnTheDimmerFoldsTheBarAndFadesItOut) {
    showScreen();
    openBar();
    // This point is below the bride and clear of the bar and the controls, so the dimmer is what
    // receives the tap.
    tap(360, 900);
    EXPECT_FALSE(bar->menuOpened);
    // The state has already changed at the tap, but the fade takes time: 250 ms falls inside it,
    // and the 350 ms that follow bring the total to 600, past its end.
    advance(250);
    EXPECT_TRUE(child("blackScreen").visible());
    EXPECT_GT(child("blackScreen").alpha(), 0);
    EXPECT_LT(child("blackScreen").alpha(), 0.8);
    advance(350);
    EXPECT_FALSE(child("blackScreen").visible());
    expectAt("backBtn", 95, 0, 1);
    // Hidden again, the dimmer no longer answers taps: the bar stays folded.
    tap(360, 900);
    EXPECT_FALSE(bar->menuOpened);
}

TEST_F(MenuBar, OnAWideScreenTheBarMovesOutToTheLeftEdge) {
    // The device size must be set before the bar is shown. A 720 x 1280 stage fits 1200 x 1920 at
    // a scale of 1.5, which leaves 800 units of visible width, a margin of 40 on each side, and so
    // 70 - 40 = 30.
    useScreen(1200, 1920);
    showScreen();
    EXPECT_DOUBLE_EQ(bar->x(), 30);
    EXPECT_DOUBLE_EQ(bar->y(), 70);
}

TEST_F(MenuBar, OnTheVillageTheBackButtonNeverShows) {
    // Replaces the state from SetUp before the bar appears. Back is checked both folded and open,
    // since unfolding moves the button and could show it again.
    Repository::GAME_STATE = "villageScreen";
    showScreen();
    EXPECT_FALSE(child("backBtn").visible());
    openBar();
    EXPECT_FALSE(child("backBtn").visible());
}

TEST_F(MenuBar, SoundTogglesBothVolumesAndTheButtonFrame) {
    showScreen();
    openBar();
    auto soundBtn = bar->getChildByNameAs<rt::MovieClip>("soundBtn");
    ASSERT_TRUE(soundBtn);
    EXPECT_EQ(soundBtn->currentFrame(), 1);

    // One tap must change the stored volumes, the live players and the frame together. The second
    // tap brings effects back to 1 but music to 0.3, so the two cannot share one level.
    tap(bar->x() + 190, bar->y());
    EXPECT_EQ(Repository::FX_VOLUME, 0);
    EXPECT_EQ(Repository::MUSIC_VOLUME, 0);
    EXPECT_EQ(soundBtn->currentFrame(), 2);
    EXPECT_EQ(com::sounds::FxSound::player().volume(), 0);
    EXPECT_EQ(com::sounds::MusicSound::player().volume(), 0);

    tap(bar->x() + 190, bar->y());
    EXPECT_EQ(Repository::FX_VOLUME, 1);
    EXPECT_DOUBLE_EQ(Repository::MUSIC_VOLUME, 0.3);
    EXPECT_EQ(soundBtn->currentFrame(), 1);
    EXPECT_EQ(com::sounds::FxSound::player().volume(), 1);
    EXPECT_DOUBLE_EQ(com::sounds::MusicSound::player().volume(), 0.3);
}

TEST_F(MenuBar, ABarShownWithSoundOffShowsTheOffFrame) {
    // Effects volume alone is set, and before the bar is shown: the button has to take its frame
    // from the stored value, with no tap to change it.
    Repository::FX_VOLUME = 0;
    showScreen();
    EXPECT_EQ(bar->getChildByNameAs<rt::MovieClip>("soundBtn")->currentFrame(), 2);
}

TEST_F(MenuBar, RateOpensTheGamesStorePageAndLeavesTheBarOpen) {
    showScreen();
    openBar();
    tap(bar->x() + 285, bar->y());
    ASSERT_EQ(testServices.links->urls().size(), 1u);
    EXPECT_EQ(testServices.links->urls()[0], "market://details?id=" + Repository::gameId);
    EXPECT_TRUE(bar->menuOpened);
}

TEST_F(MenuBar, HomeSendsTheRegisteredScreenHomeOnlyWhileItExists) {
    showScreen();
    openBar();
    // A nonzero start makes the reset to 0 visible. The second half uses 2 for the same reason,
    // there to show that no reset takes place.
    Repository::oldX = 3;
    tap(bar->x() + 380, bar->y());
    EXPECT_EQ(screen->homes, 1);
    EXPECT_EQ(Repository::oldX, 0);

    // The screen that registered is gone; Home finds nothing to act on.
    {
        // Nothing else owns this screen, so it is destroyed at the end of the block. The original
        // screen is still on the stage but no longer registered, and its count must stay at 1.
        auto gone = std::make_shared<TestScreen>();
        Repository::GAME_SCREEN = gone;
    }
    Repository::oldX = 2;
    rt::LogCapture log;
    tap(bar->x() + 380, bar->y());
    EXPECT_EQ(screen->homes, 1);
    EXPECT_EQ(Repository::oldX, 2) << "nothing went home, so the village keeps its page";
    EXPECT_TRUE(log.contains("menu home: no screen"));
}

TEST_F(MenuBar, TwoSavesASecondApartEachFadeThreeSecondsAfterTheirOwn) {
    showScreen();
    openBar();
    tapSave();
    const auto first = bar->savingScreen();
    ASSERT_TRUE(first);
    // The notice is the last child, so it lies over everything else on the screen, the bar
    // included.
    EXPECT_EQ(screen->getChildAt(screen->numChildren() - 1), first);
    EXPECT_EQ(first->currentFrame(), 2);
    // The second save comes at 1.0 s, so its fade is due at 4.0 s while the first stays due at 3.0
    // s. A timer shared by both notices would shift one of them.
    advance(1000);
    tapSave();
    const auto second = bar->savingScreen();
    ASSERT_TRUE(second);
    ASSERT_NE(first, second);
    EXPECT_EQ(testServices.gallery->added().size(), 2u);
    EXPECT_EQ(savesPlayed(), 2);

    advance(1900);  // 2.9 s after the first save
    EXPECT_DOUBLE_EQ(first->alpha(), 1);
    EXPECT_DOUBLE_EQ(second->alpha(), 1);
    advance(400);  // 3.3 s
    EXPECT_LT(first->alpha(), 1);
    // A notice stays on the screen while it fades and is taken off once the fade is over.
    EXPECT_EQ(first->parent(), screen.get());
    EXPECT_DOUBLE_EQ(second->alpha(), 1);
    advance(900);  // 4.2 s: the first is gone, the second fades
    EXPECT_EQ(first->parent(), nullptr);
    EXPECT_LT(second->alpha(), 1);
    EXPECT_EQ(second->parent(), screen.get());
    EXPECT_EQ(bar->noticeCount(), 1u);
    advance(1000);  // 5.2 s
    EXPECT_EQ(second->parent(), nullptr);
    EXPECT_EQ(bar->noticeCount(), 0u);
    EXPECT_FALSE(bar->savingScreen());
}

TEST_F(MenuBar, APictureTheGalleryRefusesShowsTheNotSavedNotice) {
    showScreen();
    openBar();
    testServices.gallery->refuse(true);
    tapSave();
    const auto refused = bar->savingScreen();
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->className(), menuButtons::NOT_SAVED_NOTICE_SYMBOL);
    EXPECT_EQ(refused->currentFrame(), 2);
    testServices.gallery->refuse(false);
    tapSave();
    ASSERT_TRUE(bar->savingScreen());
    EXPECT_EQ(bar->savingScreen()->className(), menuButtons::NOTICE_SYMBOL);
    // Covers the three seconds of waiting and the fade that follows, for both notices, as they
    // were made at the same moment.
    advance(4100);  // the refused one fades like the other
    EXPECT_EQ(refused->parent(), nullptr);
    EXPECT_EQ(bar->noticeCount(), 0u);
}

TEST_F(MenuBar, SavingPutsBackEachControlAsItWas) {
    showScreen();
    // Marks the item list as being on screen, so the save hides it too and has to bring it back.
    Repository::sliderVerticalVisible = true;
    // Hidden beforehand, so that a save which simply showed every control afterwards would fail
    // here.
    screen->getChildByName("moreGamesBtn")->setVisible(false);
    openBar();
    tapSave();
    EXPECT_TRUE(bar->visible());
    EXPECT_TRUE(child("blackScreen").visible());
    EXPECT_FALSE(screen->getChildByName("moreGamesBtn")->visible());
    for (const char* name : {"slider", "dressupButtonsHolder", "bgSlider", "mySlider"})
        EXPECT_TRUE(screen->getChildByName(name)->visible()) << name;
}

TEST_F(MenuBar, WhileALeavePanelIsOpenSaveOnlyPlaysItsSound) {
    showScreen();
    openBar();
    // Changed after the bar is open, because the save looks at the state at the moment of the tap.
    // The sound still plays, but there is no picture and no notice.
    Repository::GAME_STATE = "quitScreen";
    tapSave();
    EXPECT_EQ(savesPlayed(), 1);
    EXPECT_TRUE(testServices.gallery->added().empty());
    EXPECT_EQ(bar->noticeCount(), 0u);
}

TEST_F(MenuBar, LeavingTheScreenSoonAfterASaveLeavesNoNoticeOrTimer) {
    showScreen();
    openBar();
    tapSave();
    advance(1000);
    tapSave();
    advance(2500);  // the first notice is fading, the second still waits
    // Kept here because the bar lets go of its latest notice when the screen leaves the stage.
    const auto latest = bar->savingScreen();
    stage->removeChild(screen.get());
    EXPECT_EQ(bar->noticeCount(), 0u);
    EXPECT_FALSE(bar->savingScreen());
    EXPECT_EQ(latest->parent(), nullptr);
    // Looks through all the children, which also covers the first notice, to which the test holds
    // no pointer.
    for (const auto& c : screen->children()) EXPECT_NE(c->className(), menuButtons::NOTICE_SYMBOL);
    EXPECT_EQ(rt::Scheduler::main().pendingCount(), 0u);
    EXPECT_FALSE(rt::TweenEngine::main().isTweening(latest.get()));
}

namespace {

// Gives the bar a gallery that writes JPEG files. The parameter says whether the item list counts
// as being on screen during the save.
class SavedPicture : public MenuBar, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        MenuBar::SetUp();
        // The process id keeps test programs that run at the same time out of each other's folder.
        // Ids are reused, so anything already under that name is cleared first.
        pictures = std::filesystem::temp_directory_path() / ("lirabelle-widgets-" + std::to_string(::getpid()));
        std::filesystem::remove_all(pictures);
        testServices.services.gallery = std::make_shared<rt::JpegGallery>(pictures);
        rt::installServices(testServices.services);
    }
    void TearDown() override {
        std::filesystem::remove_all(pictures);
        MenuBar::TearDown();
    }
    std::filesystem::path pictures;
};

}  // namespace

// The JPEG in the pictures folder shows the bride and background only: no bar,
// dimmer, notice or control, and the item list only when it was not on screen.
TEST_P(SavedPicture, ShowsNoneOfTheHiddenControls) {
    const bool listOnScreen = GetParam();
    showScreen();
    // Must be set before the save, which decides from it whether to hide the list.
    Repository::sliderVerticalVisible = listOnScreen;
    openBar();
    tapSave();

    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(pictures)) files.push_back(entry.path());
    // Exactly one entry also means that no temporary file was left beside the picture.
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].extension(), ".jpg");
    const Picture picture = decodeJpeg(files[0]);
    // The picture has the stage's own size, so stage coordinates can be used directly as pixel
    // positions below.
    ASSERT_EQ(picture.width, 720);
    ASSERT_EQ(picture.height, 1280);

    EXPECT_TRUE(near(picture.at(kBride.centre()), kBride.rgb));
    EXPECT_TRUE(near(picture.at({70, 70}), kBackground)) << "the toggle";
    EXPECT_TRUE(near(picture.at({400, 70}), kBackground)) << "the open fan";
    EXPECT_TRUE(near(picture.at({360, 190}), kBackground)) << "the notice";
    EXPECT_TRUE(near(picture.at({100, 700}), kBackground)) << "the dimmer";
    for (const Control& c : kDressupControls) {
        // The name is a C string, so it is wrapped to compare the text and not the pointers.
        const bool itemList = std::string(c.name) == "bgSlider" || std::string(c.name) == "mySlider";
        // With the list off screen, bgSlider must keep its 0xFB8C00 while slider must show the
        // background. With it on screen, both must show the background.
        const uint32_t expected = itemList && !listOnScreen ? c.rgb : kBackground;
        EXPECT_TRUE(near(picture.at(c.centre()), expected))
            << c.name << " shows " << std::hex << picture.at(c.centre());
    }
}

INSTANTIATE_TEST_SUITE_P(ItemList, SavedPicture, ::testing::Bool());

// A plain test on the parameterised fixture has no parameter, so GetParam() must not be called
// here.
TEST_F(SavedPicture, AWriteThatFailsMidwayLeavesNoFileAndShowsTheNotSavedNotice) {
    testServices.services.gallery =
        std::make_shared<rt::JpegGallery>(pictures, [](int fd, std::span<const uint8_t> bytes) {
            // Half of the bytes do reach the file before the failure is reported, so there is a
            // partial file to clean up.
            if (::write(fd, bytes.data(), bytes.size() / 2) < 0) return false;
            errno = EIO;
            return false;
        });
    rt::installServices(testServices.services);
    showScreen();
    openBar();
    tapSave();
    ASSERT_TRUE(bar->savingScreen());
    EXPECT_EQ(bar->savingScreen()->className(), menuButtons::NOT_SAVED_NOTICE_SYMBOL);
    // is_empty throws for a path that does not exist, so the folder itself has to be there even
    // though the write failed.
    EXPECT_TRUE(std::filesystem::is_empty(pictures)) << "not even a hidden temporary is left";
}
