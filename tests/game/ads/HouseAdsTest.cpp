/*
 * Runs the house banner and the house interstitial through the whole ad layer: a test serves XML
 * documents and pictures, starts the layer with a configuration pointing at them, then steps
 * frames until the download or log line it waits for has come. Entries are numbered elements, b1,
 * b2 and so on for banners and i1, i2 for interstitials, each with a picture and a link. Waiting
 * before acting matters throughout, because documents and pictures arrive some frames after they
 * are requested. The AdLayerTest fixture supplies the state the tests share: the ad layer, the
 * served files, the request counts, the captured log and the opened links.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "AdLayerFixture.h"
#include "ads/HouseAdArt.h"
#include "ads/customAdBanner.h"
#include "ads/customAdInterstitial.h"
#include "com/utils/Assets.h"
#include "runtime/core/event.h"
#include "runtime/services/picture_decoder.h"

#include <zlib.h>

namespace gametest {
namespace {

using Names = std::vector<std::string>;

// The event goes straight to the target with no hit test, so a button already taken off the stage
// can still be clicked.
void click(const rt::DisplayObjectPtr& target) {
    rt::MouseEvent event(rt::MouseEvent::CLICK);
    target->dispatchEvent(event);
}

// House ads on a 1080 x 2160 screen: ratio 1.5, wr 720, hr 1440.
class HouseAds : public AdLayerTest {
protected:
    std::string entry(const std::string& kind, int number, const std::string& picture, const std::string& link) {
        return "<" + kind + std::to_string(number) + " image=\"" + url(picture) + "\" link=\"" + link + "\"/>";
    }
    // The second argument of adConfiguration carries the banner attributes and the first those of
    // the interstitial. The document is served before the start, as the layer requests it from
    // then on. The helper returns void because ASSERT_TRUE leaves a function with a plain return.
    void startBanner(const std::string& document) {
        serve("/house.xml", document);
        start(adConfiguration("", "active=\"custom\" custom=\"" + url("/house.xml") + "\""));
        ASSERT_TRUE(frameUntil([this] { return ads.houseBanner() != nullptr; }));
    }
    void startInterstitial(const std::string& document) {
        serve("/house-i.xml", document);
        // The custom source is the only one given a priority and a cap here, so each show request
        // goes to the house ad, up to five entries in the sequence.
        start(adConfiguration("active=\"priority\" customPriority=\"1\" customCap=\"5\" custom=\"" +
                              url("/house-i.xml") + "\""));
        ASSERT_TRUE(frameUntil([this] { return ads.houseInterstitial() != nullptr; }));
    }
    // This tells the arrival of the first picture only: the layer keeps the old picture until a
    // new one replaces it, so later arrivals have to be read from currentLoader().
    bool bannerPictureArrived() {
        return frameUntil([this] { return ads.houseBanner()->bannerLayer()->numChildren() > 0; });
    }
    // An interstitial picture is loaded ahead of its show and is on no layer yet, so the loader
    // itself is asked.
    bool interstitialPictureArrived() {
        return frameUntil([this] {
            const auto& loader = ads.houseInterstitial()->currentLoader();
            return loader && loader->hasArrived();
        });
    }
};

TEST_F(HouseAds, TheBannerListEndsAtTheFirstGapAndTakesATenthOfTheScreenHeight) {
    serve("/b.png", pngOf(100, 50, 0xFFE91E63));
    startBanner("<doc><refreshTime value=\"30\"/>" + entry("b", 1, "/b.png", "http://one/") +
                entry("b", 2, "/b.png", "http://two/") + entry("b", 4, "/b.png", "http://four/") + "</doc>");
    const auto& house = *ads.houseBanner();
    // b3 is missing, so b4 is never reached and two entries remain.
    EXPECT_EQ(house.rotation()->size(), 2u);
    EXPECT_TRUE(logged("[CUSTOM BANNER]: banner number is 2"));
    ASSERT_TRUE(bannerPictureArrived());
    EXPECT_FALSE(house.bannerLayer()->visible()) << "hidden until shown";
    ads.showBanner(ads::adPosition::BOTTOM);
    EXPECT_TRUE(house.bannerLayer()->visible());
    auto picture = house.bannerLayer()->getChildAt(0);
    // The height is the 2160 pixel screen height divided by 10.41 and by the ratio 1.5, about
    // 138.33 units. The 100 x 50 picture is twice as wide as high, so its width is about 276.66
    // and its x about 221.67, which centres it in 720. The visible stage runs from y -80 to y
    // 1360, hence the bottom and top positions below.
    const double h = 2160 / 10.41 / 1.5;  // 207.49 device pixels in stage units
    EXPECT_NEAR(picture->height(), h, 1e-9);
    EXPECT_NEAR(picture->width(), 2 * h, 1e-9);
    EXPECT_NEAR(picture->y(), 1360 - h, 1e-9);
    EXPECT_NEAR(picture->x(), (720 - 2 * h) / 2, 1e-9);
    ads.showBanner(ads::adPosition::TOP);
    EXPECT_DOUBLE_EQ(picture->y(), -80);
    ads.hideBanner();
    EXPECT_FALSE(house.bannerLayer()->visible());
    EXPECT_TRUE(logged("[CUSTOM BANNER]: bannerHeight 207.49"));
}

TEST_F(HouseAds, AWideBannerPictureIsShrunkToTheScreenWidth) {
    serve("/wide.png", pngOf(2000, 100, 0xFF00897B));
    startBanner("<doc><refreshTime value=\"30\"/>" + entry("b", 1, "/wide.png", "http://one/") + "</doc>");
    ASSERT_TRUE(bannerPictureArrived());
    auto picture = ads.houseBanner()->bannerLayer()->getChildAt(0);
    // At the usual banner height of about 138.33 this 20:1 picture would be some 2767 units wide.
    // The width is therefore held at 720 and the height follows the proportions: 720 x 100 / 2000
    // = 36.
    EXPECT_DOUBLE_EQ(picture->width(), 720);
    EXPECT_DOUBLE_EQ(picture->height(), 36);
}

TEST_F(HouseAds, TheBannerRotatesWhileHiddenShowingEveryEntryOncePerPass) {
    for (const char* name : {"/1.png", "/2.png", "/3.png"}) serve(name, pngOf(60, 20, 0xFF5E35B1));
    startBanner("<doc><refreshTime value=\"5\"/>" + entry("b", 1, "/1.png", "http://1/") +
                entry("b", 2, "/2.png", "http://2/") + entry("b", 3, "/3.png", "http://3/") + "</doc>");
    // The first picture is requested at the start and each of the two ticks requests another,
    // which makes three requests, one full pass. The extra 0.1 s carries the clock past the
    // five-second refresh.
    for (int tick = 0; tick < 2; ++tick) {
        ASSERT_TRUE(bannerPictureArrived());
        advanceSeconds(5.1);
    }
    // The order of a pass is shuffled, so the wait is for the sum of the requests and not for a
    // certain picture to come last.
    ASSERT_TRUE(
        frameUntil([this] { return requestsFor("/1.png") + requestsFor("/2.png") + requestsFor("/3.png") == 3; }));
    EXPECT_EQ(requestsFor("/1.png"), 1);
    EXPECT_EQ(requestsFor("/2.png"), 1);
    EXPECT_EQ(requestsFor("/3.png"), 1);
    EXPECT_FALSE(ads.houseBanner()->bannerLayer()->visible());
    // The count line was already logged for the first pass; clearing the log makes sure that the
    // line found below belongs to the second.
    capture.clear();
    advanceSeconds(5.1);
    EXPECT_TRUE(logged("[CUSTOM BANNER]: banner number is 3")) << "a new shuffle for the next pass";
}

TEST_F(HouseAds, ATapOnTheBannerOpensItsLinkOnlyWithAnAllowedScheme) {
    serve("/b.png", pngOf(100, 50, 0xFFE91E63));
    startBanner("<doc><refreshTime value=\"30\"/>" + entry("b", 1, "/b.png", "https://maker.example/game") + "</doc>");
    ASSERT_TRUE(bannerPictureArrived());
    click(ads.houseBanner()->bannerLayer()->getChildAt(0));
    EXPECT_EQ(world.services.links->urls(), Names{"https://maker.example/game"});
    EXPECT_TRUE(ads.houseBanner()->bannerLayer()->getChildAt(0)) << "the banner stays";

    // The layer is released and started again with another document, but the list of opened links
    // carries on. Its size staying at 1 shows that the file link was not opened.
    ads.release();
    capture.clear();
    startBanner("<doc><refreshTime value=\"30\"/>" + entry("b", 1, "/b.png", "file:///etc/passwd") + "</doc>");
    ASSERT_TRUE(bannerPictureArrived());
    click(ads.houseBanner()->bannerLayer()->getChildAt(0));
    EXPECT_EQ(world.services.links->urls().size(), 1u) << "refused";
}

TEST_F(HouseAds, ATapAfterATickOpensTheLinkOfThePictureOnShowNotOfTheNextEntry) {
    serve("/1.png", pngOf(60, 20, 0xFF5E35B1));
    serve("/2.png", pngOf(60, 20, 0xFF43A047));
    startBanner("<doc><refreshTime value=\"5\"/>" + entry("b", 1, "/1.png", "http://one/") +
                entry("b", 2, "/2.png", "http://two/") + "</doc>");
    ASSERT_TRUE(bannerPictureArrived());
    // Before the tick the head of the rotation is still the entry on show, so its link is the one
    // that a later tap must open.
    const std::string shown = ads.houseBanner()->rotation()->head().link;
    {
        // The lock guards the file table against the test server, which may be reading it for a
        // request.
        std::lock_guard lock(filesMutex);
        files.clear();  // the next picture fails: the one on show stays for good
    }
    advanceSeconds(5.1);
    ASSERT_NE(ads.houseBanner()->rotation()->head().link, shown) << "the head is the next entry already";
    // The tap waits until the failed load has been dealt with; only then is it certain that the
    // old picture has kept its place and its link.
    ASSERT_TRUE(frameUntil([this] { return logged("house banner picture refused"); }));
    click(ads.houseBanner()->bannerLayer()->getChildAt(0));
    EXPECT_EQ(world.services.links->urls(), Names{shown});
}

TEST_F(HouseAds, ABannerPictureWhoseBytesDidNotChangeIsDecodedOnceHoweverOftenItRefreshes) {
    serve("/one.png", pngOf(600, 120, 0xFF3949AB));  // a colour no other test serves
    // The decoder is shared by the whole process, so its counter includes the work of earlier
    // tests and only the difference counts. A picture with bytes already seen there could give a
    // difference of 0, which is why the colour must stay unique.
    const uint64_t before = rt::PictureDecoder::shared().decodeCount();
    startBanner("<doc><refreshTime value=\"1\"/>" + entry("b", 1, "/one.png", "http://one/") + "</doc>");
    // One request at the start and one for each of the five ticks make the six expected below.
    // Each round waits for the current loader before moving the clock, so no tick cuts off a
    // download.
    for (int tick = 1; tick <= 5; ++tick) {
        ASSERT_TRUE(frameUntil([this] { return ads.houseBanner()->currentLoader()->hasArrived(); })) << tick;
        advanceSeconds(1.05);
    }
    ASSERT_TRUE(frameUntil([this] { return ads.houseBanner()->currentLoader()->hasArrived(); }));
    EXPECT_EQ(requestsFor("/one.png"), 6) << "every tick downloads it again";
    EXPECT_EQ(rt::PictureDecoder::shared().decodeCount() - before, 1u);
}

TEST_F(HouseAds, APictureOverTheAdLayersSideLimitIsRefusedAndLogged) {
    // One side is a single pixel over the limit while the other is tiny, so it is the length of a
    // side that is refused here, not the pixel count.
    serve("/tall.png", pngOf(10, ads::kMaxHouseAdPictureSide + 1, 0xFF00ACC1));
    startBanner("<doc><refreshTime value=\"30\"/>" + entry("b", 1, "/tall.png", "http://x/") + "</doc>");
    ASSERT_TRUE(frameUntil([this] { return logged("house banner picture refused"); }));
    EXPECT_TRUE(logged("picture too large: 10 x 2561 (at most 2560 a side)"));
    EXPECT_EQ(ads.houseBanner()->bannerLayer()->numChildren(), 0);
}

struct RefreshCase {
    std::string text;
    double seconds;
};

// HouseAds is already a test fixture, so just the parameter interface is added; TestWithParam
// would bring in a second testing::Test base.
class RefreshTime : public HouseAds, public ::testing::WithParamInterface<RefreshCase> {};

TEST_P(RefreshTime, BelowOneSecondOrNotANumberIsClamped) {
    // The picture is not served, since refreshSeconds() is known as soon as the document has been
    // read.
    startBanner("<doc><refreshTime value=\"" + GetParam().text + "\"/>" + entry("b", 1, "/none.png", "http://x/") +
                "</doc>");
    EXPECT_DOUBLE_EQ(ads.houseBanner()->refreshSeconds(), GetParam().seconds);
}

// A text that is no number and a number below 1 both end at 1 second, and "nan" must not slip past
// the lower limit through a comparison that is false. 2.5 shows that fractions are kept.
INSTANTIATE_TEST_SUITE_P(Texts, RefreshTime,
                         ::testing::Values(RefreshCase{"0", 1}, RefreshCase{"-4", 1}, RefreshCase{"soon", 1},
                                           RefreshCase{"", 1}, RefreshCase{"nan", 1}, RefreshCase{"2.5", 2.5}));

// A PNG whose header claims 5000 x 5000 pixels: refused before any pixel memory is taken.
std::string hugePngHeader() {
    std::string png = pngOf(1, 1, 0xFF000000);
    // PNG stores its numbers with the highest byte first: 5000 is 0x1388 and is written as 00 00
    // 13 88.
    auto put32 = [&png](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) png[at + size_t(i)] = char(v >> (24 - 8 * i));
    };
    // The signature takes bytes 0 to 7, the length of the header chunk 8 to 11 and its type 12 to
    // 15, so the width starts at 16 and the height at 20.
    put32(16, 5000);
    put32(20, 5000);
    // The checksum covers the 4 type bytes and the 13 data bytes, 17 from offset 12, and is stored
    // right after them at 29. It has to be computed after both sizes are written; with a stale
    // checksum the picture could be refused as damaged before its size is looked at.
    uint32_t crc = uint32_t(::crc32(0, reinterpret_cast<const Bytef*>(png.data() + 12), 17));
    put32(29, crc);
    return png;
}

// The name becomes part of the test's name, so it may hold only letters and digits.
struct BadPictureCase {
    const char* name;
    std::string body;
    std::string reason;
};

class BadPicture : public HouseAds, public ::testing::WithParamInterface<BadPictureCase> {};

TEST_P(BadPicture, IsRefusedWithALogLineAndShowsNothing) {
    serve("/bad.png", GetParam().body);
    startBanner("<doc><refreshTime value=\"30\"/>" + entry("b", 1, "/bad.png", "http://x/") + "</doc>");
    ASSERT_TRUE(frameUntil([this] { return logged("house banner picture refused"); }));
    EXPECT_TRUE(logged(GetParam().reason));
    EXPECT_TRUE(
        logged("[CUSTOM BANNER]: There has been an error loading the image. The server may be busy. "
               "Refresh the page and try again."));
    EXPECT_EQ(ads.houseBanner()->bannerLayer()->numChildren(), 0);
}

INSTANTIATE_TEST_SUITE_P(Bodies, BadPicture,
                         ::testing::Values(BadPictureCase{"NotAPicture", "<html>hello</html>",
                                                          "not a PNG or JPEG picture"},
                                           BadPictureCase{"Huge", hugePngHeader(), "too large"}),
                         [](const auto& param) { return std::string(param.param.name); });

struct NumberedCase {
    const char* name;
    std::string children;
    Names images;
};

class NumberedEntries : public ::testing::TestWithParam<NumberedCase> {};

// The entries are read directly from a parsed document, with no ad layer, so the result is in
// number order and not shuffled.
TEST_P(NumberedEntries, RunFromOneInNumberOrderTakingTheFirstOfEachName) {
    auto parsed = rt::XmlDocument::parse("<doc>" + GetParam().children + "</doc>");
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    Names images;
    for (const auto& entry : ads::numberedEntries(parsed.document->root(), "b").entries) images.push_back(entry.image);
    EXPECT_EQ(images, GetParam().images);
}

// The long number in NoFirstEntry is 2^64 + 1, which would wrap to 1 in 64 bits and pass for b1.
// In the last case the inner b2 is a child of b1 and not of the root, so the list ends after one
// entry.
INSTANTIATE_TEST_SUITE_P(
    Documents, NumberedEntries,
    ::testing::Values(
        NumberedCase{
            "DocumentOrderDoesNotCount", R"(<b3 image="3"/><b1 image="1"/><x/><b2 image="2"/>)", {"1", "2", "3"}},
        NumberedCase{"AGapEndsTheList", R"(<b1 image="1"/><b2 image="2"/><b4 image="4"/>)", {"1", "2"}},
        NumberedCase{"TheFirstOfANameCounts", R"(<b1 image="first"/><b1 image="second"/>)", {"first"}},
        NumberedCase{"OnlyThePlainNumberForm",
                     R"(<b01 image="a"/><b-1 image="b"/><b1.0 image="d"/><b1x image="c"/><banner/>)",
                     {}},
        NumberedCase{"NoFirstEntry", R"(<b2 image="2"/><b18446744073709551617 image="huge"/>)", {}},
        NumberedCase{"OtherPrefixesAndNesting", R"(<i1 image="i"/><b1 image="1"><b2 image="nested"/></b1>)", {"1"}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(HouseAdDocument, AListPastTheCapKeepsTheFirstHundredInNumberOrderAndSaysSo) {
    std::string document = "<doc>";
    // The elements are written from b250 down to b1, so keeping the first hundred in document
    // order would keep 151 to 250 and fail the check.
    for (int n = 250; n >= 1; --n) document += "<b" + std::to_string(n) + " image=\"" + std::to_string(n) + "\"/>";
    auto parsed = rt::XmlDocument::parse(document + "</doc>");
    ASSERT_TRUE(parsed.ok());
    rt::LogCapture log;
    auto list = std::make_shared<ads::HouseAdList>(parsed.document, "b", [](const std::string&) {});
    ASSERT_TRUE(list->build("count ", false));
    ASSERT_EQ(list->size(), ads::kMaxHouseAdEntries);
    // A set makes the check independent of the order of the built list, and its size of 100 also
    // shows that no entry was kept twice.
    std::set<std::string> images;
    for (const auto& entry : list->entries()) images.insert(entry.image);
    EXPECT_EQ(images.size(), 100u);
    EXPECT_TRUE(images.count("1") && images.count("100") && !images.count("101"));
    EXPECT_TRUE(log.contains("house ads: 150 b entries past the first 100 ignored"));
}

TEST_F(HouseAds, OneSharedDocumentServesBothHouseAds) {
    serve("/b.png", pngOf(100, 50, 0xFFE91E63));
    std::string document = "<doc><refreshTime value=\"30\"/><expireTime value=\"10\"/>" +
                           entry("b", 1, "/b.png", "http://b/") + entry("i", 1, "/b.png", "http://i/") + "</doc>";
    // Both parts of the configuration name the same address, and the document holds b and i
    // entries side by side. It is requested once, and each ad takes the entries with its own
    // prefix.
    serve("/both.xml", document);
    int bannerReady = 0;
    start(
        adConfiguration("active=\"priority\" customPriority=\"1\" customCap=\"1\" custom=\"" + url("/both.xml") + "\"",
                        "active=\"custom\" custom=\"" + url("/both.xml") + "\""),
        {}, [&bannerReady] { ++bannerReady; });
    ASSERT_TRUE(frameUntil([this] { return ads.houseInterstitial() != nullptr; }));
    EXPECT_TRUE(ads.houseBanner());
    EXPECT_EQ(requestsFor("/both.xml"), 1);
    EXPECT_EQ(bannerReady, 1);
    EXPECT_TRUE(logged("[ADS XML]: Xml Load Interstitial - Same as banner"));
}

TEST_F(HouseAds, TheInterstitialFillsTheScreenUnderItsCloseButtonAndExpires) {
    serve("/p.png", pngOf(1000, 500, 0xFF1E88E5));
    startInterstitial("<doc><expireTime value=\"10\"/>" + entry("i", 1, "/p.png", "http://maker.example/") + "</doc>");
    ASSERT_TRUE(interstitialPictureArrived());
    int completed = 0;
    ads.showInterstitial([&completed] { ++completed; });
    // The loading overlay stays up for about two seconds before the picture is put on the stage,
    // so container() is looked at only after 2.1 s.
    advanceSeconds(2.1);
    auto holder = ads.houseInterstitial()->container();
    ASSERT_TRUE(holder);
    EXPECT_EQ(holder->parent(), world.stage.get());
    auto closeBtn = holder->getChildByName("closeBtn");
    auto picture = ads.houseInterstitial()->currentLoader();
    // The button's side is a tenth of the 720 width. Its position is 41 units in from the right
    // edge, 720 - 41 = 679, and 41 down from the top, -80 + 41 = -39.
    EXPECT_NEAR(closeBtn->width(), 72, 1e-9);
    EXPECT_NEAR(closeBtn->height(), 72, 1e-9);
    EXPECT_DOUBLE_EQ(closeBtn->x(), 679);
    EXPECT_DOUBLE_EQ(closeBtn->y(), -39);
    EXPECT_GT(holder->getChildIndex(closeBtn.get()), holder->getChildIndex(picture.get())) << "the button above";
    EXPECT_GT(holder->getChildIndex(picture.get()), holder->getChildIndex(holder->getChildByName("background").get()));
    // The 1000 x 500 picture is scaled to the full width, which gives 720 x 360. It is centred in
    // the visible height: -80 + (1440 - 360) / 2 = 460.
    EXPECT_DOUBLE_EQ(picture->width(), 720);
    EXPECT_DOUBLE_EQ(picture->height(), 360);
    EXPECT_NEAR(picture->x(), 0, 1e-9);
    EXPECT_NEAR(picture->y(), 460, 1e-9);
    EXPECT_TRUE(logged("[CUSTOM INTERSTITIAL]: Portrait Mode...."));

    click(picture);
    EXPECT_EQ(world.services.links->urls(), Names{"http://maker.example/"});
    EXPECT_TRUE(ads.houseInterstitial()->container()) << "a tap on the picture does not close it";

    // The ten seconds run from the moment the picture appears, about 2.0 s after the request. This
    // step reaches 11.9 s, just before the expiry, and the next reaches 12.2 s, just after it.
    advanceSeconds(9.8);
    EXPECT_EQ(completed, 0);
    advanceSeconds(0.3);
    EXPECT_EQ(completed, 1) << "closed by itself ten seconds after it was shown";
    EXPECT_FALSE(holder->parent());
    // A late tap and a direct hide both come after the expiry has closed the ad; neither may call
    // the completion a second time. The local holder and closeBtn pointers keep the closed objects
    // alive for these checks.
    click(closeBtn);
    ads.houseInterstitial()->hideInterstitial();
    EXPECT_EQ(completed, 1) << "the close comes once";
    EXPECT_TRUE(logged("[CUSTOM INTERSTITIAL]: hideInterstitial ... "));
    ASSERT_TRUE(frameUntil([this] { return requestsFor("/p.png") == 2; })) << "one entry: the same picture again";
}

TEST_F(HouseAds, ACloseTapDisarmsTheExpiryAndEmptiesTheCallersHolder) {
    serve("/p.png", pngOf(300, 600, 0xFF43A047));
    startInterstitial("<doc><expireTime value=\"10\"/>" + entry("i", 1, "/p.png", "http://x/") + "</doc>");
    ASSERT_TRUE(interstitialPictureArrived());
    // The caller supplies the holder here; the ad must use it as its container and leave it empty
    // and without a parent when it closes.
    auto holder = com::utils::Assets::createAs<rt::MovieClip>("interstitialHolder");
    ASSERT_TRUE(holder);
    int completed = 0;
    ads.showInterstitial([&completed] { ++completed; }, holder);
    advanceSeconds(2.1);
    ASSERT_EQ(ads.houseInterstitial()->container(), holder);
    auto picture = ads.houseInterstitial()->currentLoader();
    EXPECT_DOUBLE_EQ(picture->height(), 1440) << "a tall picture fills the screen's height";
    EXPECT_DOUBLE_EQ(picture->width(), 720);
    click(holder->getChildByName("closeBtn"));
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(holder->numChildren(), 0);
    EXPECT_FALSE(holder->parent());
    // Eleven seconds take the clock beyond the time at which the ten-second expiry would have
    // fired.
    advanceSeconds(11);
    EXPECT_EQ(completed, 1) << "the expiry was disarmed";
}

TEST_F(HouseAds, WithoutAPositiveExpireTimeThePictureStaysUntilClosedAndRequestsMeanwhileEndAtOnce) {
    serve("/p.png", pngOf(10, 10, 0xFF000000));
    startInterstitial("<doc><expireTime value=\"0\"/>" + entry("i", 1, "/p.png", "http://x/") + "</doc>");
    ASSERT_TRUE(interstitialPictureArrived());
    int first = 0, second = 0;
    ads.showInterstitial([&first] { ++first; });
    advanceSeconds(2.1);
    auto& house = *ads.houseInterstitial();
    ASSERT_TRUE(house.container());
    // The second completion runs inside the call itself, with no overlay before it. It must not be
    // tied to the first ad either, so its count is still 1 after that ad closes.
    ads.showInterstitial([&second] { ++second; });
    EXPECT_EQ(second, 1) << "one ad at a time: a request while one is on show ends at once";
    advanceSeconds(120);
    EXPECT_TRUE(house.container());
    EXPECT_EQ(first, 0);
    click(house.container()->getChildByName("closeBtn"));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(house.container());
}

TEST_F(HouseAds, APictureNotArrivedAtTheShowIsSkippedAfterTheOverlay) {
    serve("/p.png", pngOf(10, 10, 0xFF000000));
    // The file /missing.png is not served, so the load fails before the show is requested.
    startInterstitial("<doc><expireTime value=\"10\"/>" + entry("i", 1, "/missing.png", "http://x/") + "</doc>");
    ASSERT_TRUE(frameUntil([this] { return logged("house interstitial picture refused"); }));
    int completed = 0;
    ads.showInterstitial([&completed] { ++completed; });
    ASSERT_TRUE(ads.loadingOverlay());
    // The failure is known at the request, yet the completion still waits for the overlay: nothing
    // at 1.9 s, done at 2.1 s. The skip also starts the next load, which the last check sees.
    advanceSeconds(1.9);
    EXPECT_EQ(completed, 0);
    advanceSeconds(0.2);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(ads.loadingOverlay());
    EXPECT_FALSE(ads.houseInterstitial()->container());
    EXPECT_TRUE(logged("[CUSTOM INTERSTITIAL]: showInterstitial ... null"));
    EXPECT_TRUE(ads.houseInterstitial()->currentLoader()) << "the next entry is loading";
}

TEST_F(HouseAds, AnInterstitialDocumentWithoutEntriesCompletesEveryShowAtOnce) {
    // The list has to start at i1, so a lone i2 counts as no entries. The interstitial object
    // exists all the same and answers show requests.
    startInterstitial("<doc><expireTime value=\"10\"/><i2 image=\"x\" link=\"y\"/></doc>");
    EXPECT_TRUE(logged("[CUSTOM INTERSTITIAL]: No Images Found for interstitial..."));
    int completed = 0;
    ads.showInterstitial([&completed] { ++completed; });
    advanceSeconds(2.1);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(ads.houseInterstitial()->container());
}

}  // namespace
}  // namespace gametest

namespace gametest {
namespace {

// This uses the plain AdLayerTest fixture, because the start helpers of HouseAds wait for a house
// ad that never comes to exist here.
TEST_F(AdLayerTest, MissingHouseDocumentsLeaveOutTheirAdsAndNothingElse) {
    start(
        adConfiguration("active=\"alternative\" customPriority=\"1\" customCap=\"1\" adMobPriority=\"2\" "
                        "adMobCap=\"1\" custom=\"" +
                            url("/gone-i.xml") + "\"",
                        "active=\"custom\" custom=\"" + url("/gone-b.xml") + "\""));
    ASSERT_TRUE(configured());
    // Both failures are awaited first; until then, a missing ad could simply be one that is still
    // loading.
    ASSERT_TRUE(frameUntil([this] {
        return logged("XML NOT FOUND !!! " + url("/gone-b.xml")) && logged("XML NOT FOUND !!! " + url("/gone-i.xml"));
    }));
    ads.showBanner(ads::adPosition::BOTTOM);
    EXPECT_TRUE(logged("[ADS XML]: Custom Banner not loaded yet ...."));
    EXPECT_NO_THROW(ads.hideBanner());
    int completed = 0;
    ads.showInterstitial([&completed] { ++completed; });
    // No frame is stepped between the request and this check, so the completion must come from
    // within showInterstitial. A game waiting for it would otherwise hang on a house ad that did
    // not load.
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(logged("[ADS XML]: Custom not loaded!"));
    EXPECT_EQ(calls.count("banner preload "), 1u) << "the networks are prepared as ever";
}

}  // namespace
}  // namespace gametest
