/*
 * Checks how the two network controllers handle refused, malformed, offline and oversized loads,
 * with a server that can be told to fail. A forced load ends in the loaded field, and a failed
 * attempt leaves an error line in the captured log. Tests alternate between moving the manual
 * clock, which makes retries and polls due, and settle, which lets answers arrive. An attempt must
 * be answered before the clock moves on, since only its failure starts the next wait.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "PromoFixture.h"
#include "more_games/Z_AdvancedNetworkController.h"
#include "more_games/Z_NetworkController.h"

using namespace more_games;

namespace {

class NetworkControllerTest : public promo_test::PromoWorld {
protected:
    void forceLoad() {
        Z_AdvancedNetworkController::forceLoadXML(&key, url(promo_test::kConfigPath),
                                                  [this](const rt::XmlDocumentPtr& doc) { loaded = doc; });
    }
    // Counting the lines lets awaitAnswer tell a new failure from those of earlier attempts.
    int loadErrors() const {
        return int(std::count_if(log.lines().begin(), log.lines().end(),
                                 [](const std::string& line) { return line.starts_with("### XML Load Error:"); }));
    }
    // Waits until the attempt under way has been answered, failed or loaded.
    void awaitAnswer(int errorsBefore) {
        // A fatal assertion ends only this helper, not the calling test. Once loaded is set, the
        // wait is over at once.
        ASSERT_TRUE(settle([&] { return loadErrors() > errorsBefore || loaded != nullptr; }));
    }
    // The clock moves by ms; no new attempt may start before.
    void expectNextAttemptAfter(int64_t ms) {
        // For 250 ms the clock first moves 249, where the count must stand still, then 1 more,
        // where it must rise by exactly one. Awaiting the answer at the end makes sure the
        // following wait has begun before the caller moves the clock again.
        const int before = configRequests;
        const int errorsBefore = loadErrors();
        clock->advance(ms - 1);
        rt::test::pumpFor(20);
        ASSERT_EQ(configRequests, before) << "attempt before " << ms << " ms";
        clock->advance(1);
        ASSERT_TRUE(settle([&] { return configRequests == before + 1; })) << "no attempt after " << ms << " ms";
        awaitAnswer(errorsBefore);
    }

    // The monitor starts while the site answers as unreachable.
    void startOffline() {
        // Set before linkToNet, so that the monitor's first poll already gets status 503.
        online = false;
        Z_NetworkController::linkToNet();
        rt::test::pumpFor(100);
    }
    // The site reachable again, and the monitor's next poll due.
    void comeOnline() {
        online = true;
        clock->advance(rt::ConnectivityMonitor::kDefaultPollIntervalMs);
    }

    rt::LogCapture log;

    // Only the address is used: it names the owner of deferred starts.
    int key = 0;
    rt::XmlDocumentPtr loaded;
};

TEST_F(NetworkControllerTest, RefusedConfigurationIsRetriedWithDoublingWaitsThatStopGrowingAt64Seconds) {
    // 1000 is more than the 12 attempts made before failConfig(0), so each of those is refused.
    failConfig(1000);
    ASSERT_TRUE(connect());
    forceLoad();
    ASSERT_TRUE(settle([&] { return configRequests == 1; }));
    awaitAnswer(0);
    // Eight doublings lead from 250 to 250 * 256 = 64000; the repeated values show that the wait
    // then stays there.
    for (int64_t wait : {250, 500, 1000, 2000, 4000, 8000, 16000, 32000, 64000, 64000, 64000})
        expectNextAttemptAfter(wait);
    EXPECT_FALSE(loaded);
    // Split into two literals, the two question marks and the bracket cannot be read as a
    // trigraph.
    EXPECT_TRUE(log.contains("### XML Load Error:IO error @:" + url(promo_test::kConfigPath) +
                             " ?"
                             "?>"));
    // Endless retries online leave no deferred start behind, not one per attempt.
    EXPECT_EQ(Z_AdvancedNetworkController::pendingCount(&key), 0u);

    // Clears the 988 refusals still left. The wait already running is not shortened, so the next
    // attempt is still 64 seconds away.
    failConfig(0);
    setConfig("<config><more_games/></config>");
    expectNextAttemptAfter(64000);
    ASSERT_TRUE(settle([&] { return loaded != nullptr; }));
    EXPECT_TRUE(loaded->root().child("more_games").exists());
    EXPECT_EQ(Z_AdvancedNetworkController::pendingCount(&key), 0u);
}

TEST_F(NetworkControllerTest, OfflineNothingIsRequestedUntilTheMonitorReportsReachableThenTheLoadStartsAtOnce) {
    startOffline();
    ASSERT_FALSE(Z_NetworkController::netStatus());
    bool called = false;
    // Offline, the false result is the whole answer: neither callback follows, so a caller must
    // not wait for one.
    EXPECT_FALSE(Z_NetworkController::loadXML(
        url(promo_test::kConfigPath), [&](auto&) { called = true; }, [&](auto&) { called = true; }));
    EXPECT_FALSE(Z_NetworkController::loadImage(
        picture("a"), [&](auto&) { called = true; }, [&](auto&) { called = true; }));
    forceLoad();
    rt::test::pumpFor(100);
    EXPECT_EQ(configRequests, 0);
    EXPECT_FALSE(called);
    // Unlike the two refused loads above, the forced load is kept as a deferred start.
    EXPECT_EQ(Z_AdvancedNetworkController::pendingCount(&key), 1u);

    comeOnline();
    // Settling leaves the clock alone, so the load cannot be coming from a timed retry.
    ASSERT_TRUE(settle([&] { return loaded != nullptr; }));
    EXPECT_EQ(configRequests, 1);
    EXPECT_EQ(Z_AdvancedNetworkController::pendingCount(&key), 0u);
}

TEST_F(NetworkControllerTest, ConfigurationThatIsNotWellFormedCountsAsAFailedAttempt) {
    ASSERT_TRUE(connect());
    // The server delivers this with status 200; the attempt fails only because the text breaks off
    // inside a tag, and the first wait is again 250 ms.
    setConfig("<config><banner_config><banner image=\"a\"");
    forceLoad();
    ASSERT_TRUE(settle([&] { return configRequests == 1; }));
    awaitAnswer(0);
    EXPECT_TRUE(log.contains("### XML Load Error:not well-formed XML @:" + url(promo_test::kConfigPath)));
    EXPECT_FALSE(loaded);
    setConfig("<config><banner_config/></config>");
    expectNextAttemptAfter(250);
    ASSERT_TRUE(settle([&] { return loaded != nullptr; }));
}

TEST_F(NetworkControllerTest, RemovingAKeysListenersCancelsItsDeferredStartsOnly) {
    startOffline();
    ASSERT_FALSE(Z_NetworkController::netStatus());
    bool deferredRan = false;
    Z_AdvancedNetworkController::atConnection(&key, [&] { deferredRan = true; });
    ASSERT_EQ(Z_AdvancedNetworkController::pendingCount(&key), 1u);
    Z_AdvancedNetworkController::removeAllConnectionListeners(&key);
    EXPECT_EQ(Z_AdvancedNetworkController::pendingCount(&key), 0u);
    comeOnline();
    // The monitor must have reported reachable before deferredRan is judged, or the check would
    // pass merely because nothing was due yet.
    ASSERT_TRUE(settle([] { return Z_NetworkController::netStatus(); }));
    rt::test::pumpFor(50);
    EXPECT_FALSE(deferredRan);

    // A forced load waiting to retry is not a deferred start: it goes on.
    failConfig(1);
    forceLoad();
    ASSERT_TRUE(settle([&] { return configRequests == 1; }));
    awaitAnswer(0);
    Z_AdvancedNetworkController::removeAllConnectionListeners(&key);
    expectNextAttemptAfter(250);
    EXPECT_TRUE(settle([&] { return loaded != nullptr; }));
    EXPECT_THROW(Z_AdvancedNetworkController{}, std::logic_error);
    EXPECT_THROW(Z_NetworkController{}, std::logic_error);
}

TEST_F(NetworkControllerTest, PicturesLoadOnlyAsPicturesOfBoundedSize) {
    ASSERT_TRUE(connect());
    struct Case {
        std::string url;
        bool loads;
    };
    const std::vector<Case> cases = {
        {picture("icon"), true},
        {missing("gone"), false},
        {url(promo_test::kConfigPath), false},  // not a picture
        {url("/big.png"), false},               // wider than the package takes
        {"file:///etc/hostname", false},
        {"javascript:alert(1)", false},
    };
    for (const Case& c : cases) {
        // An empty optional means not answered yet, which a plain bool could not tell from a
        // failure. The callbacks capture these locals by reference, so the wait must finish within
        // this turn of the loop.
        std::optional<bool> outcome;
        std::string failure;
        // True says only that the load was taken on: even the javascript address gets it, and its
        // refusal comes through the failure callback.
        ASSERT_TRUE(Z_NetworkController::loadImage(
            c.url, [&](const rt::BitmapDataPtr&) { outcome = true; },
            [&](const std::string& text) {
                outcome = false;
                failure = text;
            }));
        ASSERT_TRUE(settle([&] { return outcome.has_value(); })) << c.url;
        EXPECT_EQ(*outcome, c.loads) << c.url;
        if (!c.loads) {
            // The caller gets the same text whatever the cause; the reason for refusing a
            // picture's content appears in the log alone.
            EXPECT_EQ(failure, "IO error @:" + c.url);
        }
    }
    // Refused from its header, and said so; a network failure is not the maker's file and is not logged.
    EXPECT_TRUE(log.contains("##MG# picture refused: picture too large: 2100 x 4 (at most 2048 a side)"));
    EXPECT_TRUE(log.contains("##MG# picture refused: not a PNG or JPEG picture"));
    EXPECT_FALSE(log.contains("##MG# picture refused: HTTP status 404"));
}

TEST_F(NetworkControllerTest, LoadsStartedTogetherAreAllAnswered) {
    ASSERT_TRUE(connect());
    // Four pictures and one document make five. Success and failure both go to count, whose auto
    // parameter accepts a picture, a document or an error text.
    int answers = 0;
    auto count = [&](const auto&) { ++answers; };
    // The first is refused at once; the loads after it must not drop its answer.
    for (const std::string& target : {std::string("javascript:x"), picture("a"), missing("b"), picture("c")})
        ASSERT_TRUE(Z_NetworkController::loadImage(target, count, count));
    ASSERT_TRUE(Z_NetworkController::loadXML(url(promo_test::kConfigPath), count, count));
    EXPECT_TRUE(settle([&] { return answers == 5; })) << answers;
}

}  // namespace
