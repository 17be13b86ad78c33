/*
 * Plays the daily roulette from opening to closing against the loopback date host and checks
 * popups, awards, stored dates and events. A run starts with open(), shows a please-wait popup
 * while the date is requested, then goes to picking, to a countdown over disabled boxes, or to a
 * connection error. The fixture records prize and close events as text, so tests can compare the
 * whole history and use closed() as the end of a run. Conditions that depend on the network are
 * awaited with until(); those that depend on time use advance(). The last tests check the date
 * parser and the reward card without the roulette.
 */
#include <gtest/gtest.h>

#include <any>
#include <optional>
#include <string>
#include <vector>

#include "PopupReward.h"
#include "RouletteFixture.h"
#include "com/data/Repository.h"
#include "com/utils/TimeManager.h"
#include "dailyPrize.h"
#include "dorv/force/SpecialEvent.h"
#include "myBoxRulette.h"
#include "quen_store/InfoPopup.h"
#include "quen_store/WaitPopup.h"
#include "quen_store/roulette/EmptyScreen.h"
#include "quen_store/roulette/screen/PickScreen.h"
#include "quen_store/roulette/screen/RewardPopup.h"
#include "quen_store/roulette/screen/RewardScreen.h"
#include "runtime/core/sprite.h"

namespace {

using com::data::Repository;
using quen_store::QUENStore;
using quen_store::roulette::DateService;
using quen_store::roulette::screen::PickScreen;
using quen_store::roulette::screen::RewardScreen;

// The roulette opened by the game's host from the village, with the facade's events recorded.
class Roulette : public RouletteFixture {
protected:
    void SetUp() override {
        RouletteFixture::SetUp();
        if (HasFatalFailure()) return;
        // The state before opening, which every way of closing must bring back.
        Repository::GAME_STATE = "villageScreen";
        for (const char* type : {QUENStore::EVENT_ROULETT_PRIZE_PICK, QUENStore::EVENT_ROULETT_CLOSED})
            DocumentClass::quenStore->addEventListener(type, [this](rt::Event& e) {
                // The reference cast throws if the event is of another type, so a wrong event
                // cannot pass unnoticed.
                const auto& parameter = dynamic_cast<dorv::force::SpecialEvent&>(e).parameter;
                // The pointer form of any_cast gives null when the parameter holds no string. Such
                // an event is recorded with "none", as in "event_roulette_close:none".
                const auto* id = std::any_cast<std::string>(&parameter);
                heard.push_back(e.type() + ":" + (id ? *id : "none"));
            });
    }
    void TearDown() override {
        // The host goes first, while the store it works with still exists; the base TearDown
        // releases that store.
        host.reset();
        RouletteFixture::TearDown();
    }
    void open() {
        host = std::make_unique<dailyPrize>();
        host->detetectElements();
    }
    template <class S>
    S* shown() {
        // Null when there is no current screen or it is of another type, so the result serves as a
        // yes or no as well.
        return dynamic_cast<S*>(DocumentClass::quenStore->structure->screenManager->currentScreen.get());
    }
    // Null until all nine boxes are in the layer, which makes it usable as a condition for until()
    // before any box is tapped.
    PickScreen* pickScreenWithBoxes() {
        auto* pick = shown<PickScreen>();
        return pick && pick->prizeLayer() && pick->prizeLayer()->numChildren() == 9 ? pick : nullptr;
    }
    // Boxes are numbered from 0. A bad index or a clip of another class throws instead of
    // returning a wrong box.
    myBoxRulette& box(unsigned i) { return dynamic_cast<myBoxRulette&>(*flow().elements.at(i).clip); }
    // rfind with position 0 tests for a prefix, so the event counts whatever prize follows the
    // colon.
    bool closed() const { return !heard.empty() && heard.back().rfind(QUENStore::EVENT_ROULETT_CLOSED, 0) == 0; }
    // A finger on the dim layer, far from every box and mark.
    void tapAside() { tap(20, 640); }

    std::unique_ptr<dailyPrize> host;
    std::vector<std::string> heard;
};

TEST_F(Roulette, FirstStartWritesTheBaseDateALaterStartKeepsIt) {
    // The fixture has already created the store once, and that first start wrote the base date.
    EXPECT_EQ(rouletteStore()->loadData(QUENStore::REWARD_DATE_KEY), date(0, 0, 0, 4, 5, 2000));
    rouletteStore()->saveData(QUENStore::REWARD_DATE_KEY, date(18, 0, 0, 1, 3, 2026));
    // A second store with the same game id finds the date saved above and must not write the base
    // date over it.
    quen_store::QUENStore later(720, 1280, *stage, GAME_ID);
    EXPECT_EQ(later.dataManager->loadData(QUENStore::REWARD_DATE_KEY), date(18, 0, 0, 1, 3, 2026));
}

TEST_F(Roulette, StartBeforeItIsSetUpOnlyLogs) {
    // Called directly and not through open(), so the set-up done by the host has not happened.
    DocumentClass::quenStore->startRoulette();
    EXPECT_TRUE(log.contains("##! Call initialiseRoulette first !"));
    EXPECT_FALSE(flow().requestPopup());
    EXPECT_FALSE(shown<dorv::wit::CoreScreen>());
    // The refusal comes before any request is sent.
    EXPECT_EQ(asked, 0);
}

TEST_F(Roulette, TooEarlyShowsTheWaitCountingDownOverBoxesThatTakeNoTapsThenAsksAgain) {
    // The last reward was on day 10 at 9:30:00 and the host answers day 11 at 9:29:59. That is one
    // second short of 24 hours, hence the 00:00:01 below.
    rouletteStore()->saveData(QUENStore::REWARD_DATE_KEY, date(9, 30, 0, 10, 2, 2026));
    onlyCategoryLeft("hair", 5);
    answer("9/29/59/11/2/2026");
    open();
    EXPECT_EQ(Repository::GAME_STATE, "rouletteScreen");
    ASSERT_TRUE(flow().requestPopup());
    EXPECT_EQ(flow().requestPopup()->titleText->text(), "Please wait...");
    EXPECT_EQ(flow().requestPopup()->overlay->name(), "info popup overlay");

    ASSERT_TRUE(until([&] { return flow().countdownPopup() && pickScreenWithBoxes(); }));
    // Held by a shared pointer so that the popup can still be read after the flow lets go of it.
    std::shared_ptr<WaitPopup> wait = flow().countdownPopup();
    EXPECT_EQ(wait->titleText->text(), "Daily Reward\nWait:00:00:01");
    ASSERT_TRUE(wait->x_mark);
    const double boxHeight = wait->background->height();
    EXPECT_TRUE(box(4).visible() && box(4).stage());
    EXPECT_FALSE(pickScreenWithBoxes()->container->mouseChildren()) << "boxes under the wait take no taps";

    // Slightly more than a second, so that one tick of the countdown is sure to have run.
    advance(1050);
    EXPECT_EQ(wait->titleText->text(), "Daily Reward\nWait:00:00:00");
    EXPECT_DOUBLE_EQ(wait->background->height(), boxHeight) << "the countdown never refits the box";

    // Changed before the wait ends, because the end of the wait sends the next request. The new
    // time is exactly 24 hours after the stored one, and that is enough.
    answer("9/30/0/11/2/2026");
    advance(1050);
    EXPECT_FALSE(flow().countdownPopup()) << "the ended wait goes";
    // `asked` is 2 when the second request has arrived; the boxes taking taps again shows that its
    // reply was handled too.
    ASSERT_TRUE(until([&] {
        return asked == 2 && !flow().requesting() && pickScreenWithBoxes() &&
               pickScreenWithBoxes()->container->mouseChildren();
    })) << "a new request, whose reply allows picking";
    EXPECT_TRUE(std::find(heard.begin(), heard.end(), "event_roulette_close:none") == heard.end())
        << "the host stays on the opening";
    EXPECT_EQ(Repository::GAME_STATE, "rouletteScreen");
}

TEST_F(Roulette, APickShowsTheRewardAwardsTheItemAndTheNextFingerUpCloses) {
    onlyCategoryLeft("hair", 5);
    // Kept before the pick so that the memory counter and the stored total can both be checked for
    // a rise of one.
    const double total = DocumentClass::myFreeElements;
    answer("14/5/9/21/3/2026/999");  // what follows the sixth number is ignored
    open();
    ASSERT_TRUE(until([&] { return pickScreenWithBoxes() != nullptr; }));
    EXPECT_FALSE(flow().countdownPopup()) << "the first opening on a device always allows picking";

    tapOn(box(2));
    // The second tap comes at once, while the first pick is under way. It must neither open a box
    // nor play a sound.
    tapOn(box(6));
    EXPECT_EQ(played(myBoxRulette::OPEN_SOUND), 1);
    EXPECT_EQ(box(6).currentFrame(), 1) << "one pick per opening";
    ASSERT_TRUE(until([&] { return shown<RewardScreen>() && shown<RewardScreen>()->popup()->visible(); }));

    // Hair stands at level 5 and is the one category with a next item, so every box leads to
    // hair6.
    EXPECT_EQ(heard, std::vector<std::string>{"event_roulette_prize_pick:hair6"});
    EXPECT_EQ(level("hair"), 6);
    EXPECT_EQ(storedTotal(), int(total) + 1);
    EXPECT_EQ(DocumentClass::myFreeElements, total + 1);
    // The date stored is the one from the host's reply, not one from the device.
    EXPECT_EQ(rouletteStore()->loadData(QUENStore::REWARD_DATE_KEY), date(14, 5, 9, 21, 3, 2026));
    EXPECT_TRUE(log.contains("element Unloacked is hair"));
    auto& card = dynamic_cast<PopupReward&>(*flow().popup_container);
    ASSERT_EQ(card.reward_image_container->numChildren(), 1);
    // The card shows the very picture object of element 2, the box that was tapped first.
    EXPECT_EQ(card.reward_image_container->getChildAt(0), flow().elements[2].object_image);

    tapAside();
    ASSERT_TRUE(until([&] { return closed(); }));
    // The close event carries the prize as well, so a listener that hears just this event still
    // learns it.
    EXPECT_EQ(heard.back(), "event_roulette_close:hair6");
    EXPECT_TRUE(shown<quen_store::roulette::EmptyScreen>());
    EXPECT_EQ(Repository::GAME_STATE, "villageScreen");
    EXPECT_FALSE(DocumentClass::quenStore->structure->visible());
    // The level was raised at the pick; the closing event names the prize again but must not raise
    // it a second time.
    EXPECT_EQ(level("hair"), 6) << "awarded once";
}

// What the date host may do wrong; each ends on the connection-error popup.
struct Failure {
    // Also used as the name of the test instance, so it may hold just letters, digits and
    // underscores.
    const char* what;
    int status;
    const char* reply;
    // Must be longer than the 300 ms timeout set in the test to count as a timeout; 0 answers at
    // once.
    int stallMs;
};

// Joins the roulette fixture with a parameter, so that one test body runs once for each failure.
class RouletteFailure : public Roulette, public ::testing::WithParamInterface<Failure> {};

TEST_P(RouletteFailure, ShowsTheErrorAndClosesWhenDismissedStoringNothing) {
    onlyCategoryLeft("veil", 7);
    // Differs from the base date, so that an overwrite by either the base date or the reply would
    // show.
    rouletteStore()->saveData(QUENStore::REWARD_DATE_KEY, date(1, 2, 3, 4, 5, 2020));
    // Must be set before open() sends the request. The shorter limit also keeps the timeout case
    // from waiting 15 s.
    DateService::timeOutMs = 300;
    stallMs = GetParam().stallMs;
    answer(GetParam().reply, GetParam().status);
    open();
    ASSERT_TRUE(until([&] { return flow().connectionErrorPopup() != nullptr; }));
    auto error = flow().connectionErrorPopup();
    EXPECT_EQ(error->titleText->text(), "Connection Failed \n Please check your connection and try again");
    EXPECT_TRUE(error->x_mark && error->x_mark->parent() == error.get());
    EXPECT_FALSE(flow().countdownPopup());
    EXPECT_FALSE(shown<PickScreen>());

    tapAside();
    ASSERT_TRUE(until([&] { return closed(); }));
    // One event and no prize: the failure ends the run without a pick having been reported.
    EXPECT_EQ(heard, std::vector<std::string>{"event_roulette_close:none"});
    EXPECT_EQ(Repository::GAME_STATE, "villageScreen");
    EXPECT_EQ(level("veil"), 7);
    EXPECT_EQ(rouletteStore()->loadData(QUENStore::REWARD_DATE_KEY), date(1, 2, 3, 4, 5, 2020));
}

// Two cases carry a valid date, so the failure must come from status 500 in one and from a stall
// of 1500 ms against the 300 ms limit in the other. The remaining two arrive with status 200 and
// must fail on the text itself.
INSTANTIATE_TEST_SUITE_P(DateHost, RouletteFailure,
                         ::testing::Values(Failure{"server_error", 500, "9/0/0/1/1/2026", 0},
                                           Failure{"not_a_date", 200, "<html>busy</html>", 0},
                                           Failure{"too_few_numbers", 200, "12/30/00", 0},
                                           Failure{"time_out", 200, "9/0/0/1/1/2026", 1500}),
                         [](const auto& param) { return std::string(param.param.what); });

TEST_F(Roulette, DismissingThePleaseWaitClosesAndALateReplyChangesNothing) {
    onlyCategoryLeft("hair", 5);
    // Long enough for the popup to be dismissed before the reply arrives.
    stallMs = 400;
    answer("9/0/0/1/1/2026");
    open();
    ASSERT_TRUE(flow().requestPopup());
    frames(2);
    // The tap on the dim layer dismisses the popup while the request is still out.
    tapAside();
    ASSERT_TRUE(until([&] { return closed(); }));
    EXPECT_EQ(Repository::GAME_STATE, "villageScreen") << "the back key works again";

    // Makes sure the host was really asked; otherwise the late reply that this test is about would
    // not exist.
    ASSERT_TRUE(until([&] { return asked == 1; }));
    // 40 rounds of 15 ms give 600 ms of real time, more than the 400 ms stall, so the reply has
    // time to arrive and be handled.
    for (int i = 0; i < 40; ++i) {
        frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(15));
    }
    EXPECT_FALSE(flow().countdownPopup());
    EXPECT_FALSE(flow().connectionErrorPopup());
    EXPECT_TRUE(shown<quen_store::roulette::EmptyScreen>());
    EXPECT_EQ(heard, std::vector<std::string>{"event_roulette_close:none"});
    EXPECT_EQ(level("hair"), 5);
    // Still the base date: a reply to a dismissed request must not be stored.
    EXPECT_EQ(rouletteStore()->loadData(QUENStore::REWARD_DATE_KEY), date(0, 0, 0, 4, 5, 2000));
}

TEST_F(Roulette, WithEveryCategoryAtItsLastItemNothingOpens) {
    // No category is called "none", so all of them go to their last item.
    onlyCategoryLeft("none", 0);
    open();
    EXPECT_TRUE(log.contains("allElementsUnloacked"));
    EXPECT_EQ(Repository::GAME_STATE, "villageScreen");
    EXPECT_FALSE(flow().requestPopup());
    // The check for a next item comes before the request, so the host is not asked.
    EXPECT_EQ(asked, 0);
}

TEST(DateReply, SixWholeNumbersMakeADateAndWhatFollowsIsIgnored) {
    // Leading zeros, spaces, a line end and text after the sixth number are accepted.
    for (const char* good : {"13/05/09/21/3/2014", "13/05/09/21/3/2014\n", " 0/0/0/1/0/2030 ", "1/2/3/4/5/6/7",
                             "13/05/09/21/3/2014/999/x", "1/2/3/4/5/6/"})
        EXPECT_TRUE(DateService::isDateReply(good)) << good;
    // Rejected are too few fields, an empty field, a sign, a fraction and a letter within the
    // first six fields.
    for (const char* bad :
         {"", "1/2/3", "1/2/3/4/5", "a/2/3/4/5/6", "1/2//4/5/6", "-1/2/3/4/5/6", "1.5/2/3/4/5/6", "1/2/3/4/5/x/7"})
        EXPECT_FALSE(DateService::isDateReply(bad)) << bad;
    // Fields go by position: 13/05/09 is the time and 21/3/2014 the day, month and year. Leading
    // zeros do not matter, so "05" gives 5.
    const auto date = com::utils::TimeManager::dateFromResult("13/05/09/21/3/2014/999/x");
    EXPECT_EQ(date.toString(), "[Date day=21 hour=13 month=3 minutes=5 seconds=9 year=2014]");
}

TEST(RewardCard, HoldsOnlyTheLastPictureAddedEvenBeforeItsFirstFrame) {
    // The card is never put on a stage and no frame runs, so its container must be ready as soon
    // as create() returns.
    auto card = PopupReward::create();
    ASSERT_TRUE(card->reward_image_container);
    auto first = std::make_shared<rt::Sprite>();
    auto second = std::make_shared<rt::Sprite>();
    card->addImage(first);
    card->addImage(second);
    // The second picture replaces the first instead of lying on top of it.
    ASSERT_EQ(card->reward_image_container->numChildren(), 1);
    EXPECT_EQ(card->reward_image_container->getChildAt(0), second);
    EXPECT_EQ(second->x(), 0);
}

}  // namespace
