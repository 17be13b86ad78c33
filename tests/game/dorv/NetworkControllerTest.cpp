/*
 * Drives NetworkController against a loopback HTTP server and checks its connection listeners, its
 * retrying loads and its plain loads. Two kinds of time are in play: answers arrive in real time,
 * which settle waits for by pumping and sending frame events, while polls and retry waits follow
 * the manual clock and fall due when a test advances it. The server's handlers share the atomic
 * switches and counters with the tests, which use them to take the network away, make loads fail
 * and count attempts. SetUp leaves the controller unsummoned, so a test can choose the network
 * state before the first check.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <stdexcept>

#include "BuildSettings.h"
#include "dorv/will/Timekeeper.h"
#include "dorv/wit/NetworkController.h"
#include "game/dorv/FrameworkFixture.h"
#include "runtime/core/log.h"
#include "runtime/render/png_bytes.h"
#include "runtime/services/http_loopback.h"
#include "runtime/services/xml_reader.h"

using dorv::will::Arguments;
using dorv::wit::BaseNetworkController;
using dorv::wit::NetworkController;

namespace {

// The watched root answers 200 while `online`, else 503; "/always-fails.xml"
// never loads, "/config.xml" fails `failures` times first, "/broken.xml" is not XML.
class NetworkControllers : public dorvtest::FrameworkTest {
protected:
    // The order matters: the routes exist before the server starts, baseUrl is set before anything
    // summons the controller, whose monitor watches that address, and the services are installed
    // anew because the base fixture made its own from empty settings.
    void SetUp() override {
        server.server.Get("/",
                          [this](const httplib::Request&, httplib::Response& res) { res.status = online ? 200 : 503; });
        server.server.Get("/always-fails.xml", [this](const httplib::Request&, httplib::Response& res) {
            ++attempts;
            res.status = 500;
        });
        server.server.Get("/config.xml", [this](const httplib::Request&, httplib::Response& res) {
            ++attempts;
            // fetch_sub returns the value before the subtraction, so failures = 3 refuses the
            // requests that see 3, 2 and 1 and answers the fourth, which sees 0. Later requests
            // push it below zero and still succeed.
            if (failures.fetch_sub(1) > 0) {
                res.status = 503;
                return;
            }
            res.set_content("<config><game name=\"a\"/></config>", "text/xml");
        });
        server.server.Get("/broken.xml", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("<config><game></config>", "text/xml");
        });
        server.server.Get("/picture.png", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(png_, "image/png");
        });
        // One request per connection, so each load opens a fresh one rather than reusing a
        // kept-alive socket.
        server.server.set_keep_alive_max_count(1);
        server.start();
        services = rt::makeTestServices(BuildSettings::defaults());
        NetworkController::baseUrl = server.url("/");
        rt::installServices(services.services);
        dorv::will::Timekeeper::summon();
    }
    void TearDown() override {
        // The controller goes first, while the server and services still exist, and before the
        // base class runs further frames to finish animations.
        NetworkController::release();
        FrameworkTest::TearDown();
    }

    // Frames without moving the clock until done holds (HTTP answers arrive in real time).
    bool settle(const std::function<bool()>& done) {
        // The frame event is sent before each look at the condition, so work that has fallen due
        // on the manual clock gets its turn. The clock stands still here: a wait that is not yet
        // due stays pending however long this pumps.
        return rt::test::pumpUntil([&] {
            rt::broadcastFrameEvent(rt::Event::ENTER_FRAME);
            return done();
        });
    }
    // Summons the controller with the network up and waits for its first good check. The load
    // tests begin with it, because a load called while offline fails at once instead of reaching
    // the server.
    bool connected() {
        NetworkController::summon();
        return settle([] { return NetworkController::status(); });
    }
    // Takes the network away or gives it back, and waits for the monitor's next poll to see it.
    void setOnline(bool value) {
        // The monitor must have finished a check before the switch is flipped; otherwise an answer
        // still on its way could belong to either state. Moving the clock by one poll interval
        // then makes the next check due. The ASSERT macros leave this helper and not the calling
        // test, which goes on after a failure here.
        ASSERT_TRUE(settle([] { return NetworkController::control().netMonitor->checked(); }));
        online = value;
        clock->advance(rt::ConnectivityMonitor::kDefaultPollIntervalMs);
        ASSERT_TRUE(settle([value] { return NetworkController::status() == value; }));
    }
    // Counts over the whole log since the fixture was built, so callers compare with a running
    // total and not with what the last step added.
    int linesStartingWith(const std::string& prefix) const {
        return int(std::count_if(log.lines().begin(), log.lines().end(),
                                 [&](const std::string& line) { return line.starts_with(prefix); }));
    }

    rt::LogCapture log;
    rt::test::LoopbackServer server;
    // Atomic, like the two counters below, because the server's handlers read and change them on
    // other threads than the test's.
    std::atomic<bool> online{true};
    std::atomic<int> attempts{0};
    std::atomic<int> failures{0};

private:
    std::string png_ = rt::test::pngBytes(rt::BitmapData(3, 2, true, 0xFF112233));
};

TEST_F(NetworkControllers, TheFacadeCannotBeMadeAndSummonsItselfAtFirstUse) {
    try {
        NetworkController never;
        FAIL() << "constructed";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "Cannot instantiate this class. Use static summon() function instead");
    }
    EXPECT_FALSE(NetworkController::alive());
    // The first call on the facade summons the controller by itself; the 0 is the listener's index
    // in the new list for its key.
    EXPECT_EQ(NetworkController::addConnectionListener("k", [] {}), 0u);
    EXPECT_TRUE(NetworkController::alive());
    EXPECT_EQ(NetworkController::control().netMonitor->url(), server.url("/"));
}

TEST_F(NetworkControllers, AtConnectionRunsAtOnceOnlineAndOnlyOnceAtTheNextConnectOffline) {
    // Set before atConnection, which summons the controller and with it the first check; online,
    // the callback would have run inside the call.
    online = false;
    int offlineRuns = 0;
    Arguments seen;
    EXPECT_EQ(NetworkController::atConnection("k",
                                              [&](const Arguments& args) {
                                                  ++offlineRuns;
                                                  seen = args;
                                              },
                                              {std::any(7)}),
              0u)
        << "the first entry of the key's list";
    // The callback must stay silent after a check that found the network down, so the test waits
    // for that check to end before it looks at the count.
    ASSERT_TRUE(settle([] { return NetworkController::control().netMonitor->checked(); }));
    rt::test::pumpFor(20);
    EXPECT_EQ(offlineRuns, 0);
    setOnline(true);
    EXPECT_EQ(offlineRuns, 1);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(std::any_cast<int>(seen[0]), 7);
    setOnline(false);
    setOnline(true);
    EXPECT_EQ(offlineRuns, 1) << "a one-time listener";

    int onlineRuns = 0;
    // The result is 0 here too, although the callback has already run, so the return value does
    // not tell a stored callback from one run at once.
    EXPECT_EQ(NetworkController::atConnection("k", [&](const Arguments&) { ++onlineRuns; }), 0u);
    EXPECT_EQ(onlineRuns, 1) << "before it returned";
    EXPECT_EQ(NetworkController::connectionListeners("k").size(), 1u) << "nothing waits for a connect";
}

TEST_F(NetworkControllers, ListenerIndicesMoveDownOnRemovalAndRemovingAllKeepsTheList) {
    online = false;
    std::vector<std::string> calls;
    // The name is captured by value, since the loop variable changes with each pass; calls then
    // records the order in which the listeners run.
    for (const char* name : {"first", "second", "third"})
        NetworkController::addConnectionListener("k", [&calls, name] { calls.push_back(name); });
    int other = 0;
    EXPECT_EQ(NetworkController::addConnectionListener("other", [&] { ++other; }), 0u) << "each key its own list";
    // A copy, so it keeps its three entries to compare with after the removal.
    const auto before = NetworkController::connectionListeners("k");
    ASSERT_EQ(before.size(), 3u);

    NetworkController::removeConnectionListenerAt("k", 0);
    // An index past the end and an unknown key change nothing. Only the removal at 0 counts, and
    // it moves the second listener from index 1 to 0.
    NetworkController::removeConnectionListenerAt("k", 5);
    NetworkController::removeConnectionListenerAt("unknown", 0);
    const auto after = NetworkController::connectionListeners("k");
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after[0], before[1]);
    EXPECT_EQ(after[1], before[2]);
    setOnline(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"second", "third"}));

    // The entries stay in the list but no longer run, so the list's size does not tell how many
    // listeners are active. The count of 2 for the other key comes from the two connects; going
    // offline in between calls no listener.
    NetworkController::removeAllConnectionListeners("k");
    EXPECT_EQ(NetworkController::connectionListeners("k"), after);
    setOnline(false);
    setOnline(true);
    EXPECT_EQ(calls.size(), 2u) << "no removed listener runs again";
    EXPECT_EQ(other, 2) << "another key's listener still runs";
}

TEST_F(NetworkControllers, ForcedLoadBacksOffDoublingUpToAMinuteForEver) {
    ASSERT_TRUE(connected());
    bool loaded = false;
    NetworkController::forceLoadXML("k", server.url("/always-fails.xml"), [&](const Arguments&) { loaded = true; });
    // Waits for the error line rather than for attempts, which rises in the server's handler
    // before the client has its answer. The next wait can be timed once the failure has been
    // handled.
    ASSERT_TRUE(settle([&] { return linesStartingWith("### XML Load Error:") == 1; }));
    int expected = 1;
    // The wait doubles from 250 and stays at 64000 once it gets there, which the repeated last
    // value checks.
    for (int64_t wait : {250, 500, 1000, 2000, 4000, 8000, 16000, 32000, 64000, 64000}) {
        // Stops 1 ms short of the wait, then steps 2 ms to land 1 ms past it. For the first round
        // no request may come at 249 ms and one must come at 251 ms. The pumping on both sides of
        // the frame event gives a request sent too early the real time to reach the server and be
        // counted.
        clock->advance(wait - 1);
        rt::test::pumpFor(20);
        rt::broadcastFrameEvent(rt::Event::ENTER_FRAME);
        rt::test::pumpFor(20);
        ASSERT_EQ(attempts, expected) << "an attempt before " << wait << " ms";
        clock->advance(2);
        ASSERT_TRUE(settle([&] { return linesStartingWith("### XML Load Error:") == expected + 1; }))
            << "no attempt " << wait << " ms after the last failure";
        ++expected;
        ASSERT_EQ(attempts, expected);
    }
    EXPECT_FALSE(loaded);
    EXPECT_EQ(dorv::will::Timekeeper::time_objects_count(), 1u) << "one wait at a time";
}

TEST_F(NetworkControllers, ForcedLoadHandsOverOnlyTheDocumentAfterRetries) {
    ASSERT_TRUE(connected());
    // Three refusals use up the waits of 250, 500 and 1000 ms, and the fourth request gets the
    // document.
    failures = 3;
    std::vector<Arguments> completions;
    NetworkController::forceLoadXML("k", server.url("/config.xml"),
                                    [&](const Arguments& args) { completions.push_back(args); });
    int failed = 0;
    for (int64_t wait : {250, 500, 1000}) {
        ++failed;
        // The clock may move only after this failure has been logged; moved earlier, the time
        // would pass before the wait had begun.
        ASSERT_TRUE(settle([&] { return linesStartingWith("### XML Load Error:") == failed; }));
        clock->advance(wait + 1);
    }
    ASSERT_TRUE(settle([&] { return !completions.empty(); }));
    ASSERT_EQ(completions.size(), 1u);
    ASSERT_EQ(completions[0].size(), 1u) << "the retries left no argument behind";
    auto document = std::any_cast<rt::XmlDocumentPtr>(completions[0][0]);
    EXPECT_EQ(document->root().child("game").attribute("name"), "a");
}

TEST_F(NetworkControllers, LoadsPutTheResultInFrontOfACopyOfTheCallersArguments) {
    ASSERT_TRUE(connected());
    auto& base = NetworkController::control();
    const Arguments mine{std::any(std::string("mine"))};
    std::vector<Arguments> xml;
    // Both loads start before either answer is awaited and share one argument list. Each callback
    // must get two values, the document and "mine"; a result put into the shared list itself would
    // show up as a third value in the later one.
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(base.loadXML(
            server.url("/config.xml"), [&](const Arguments& args) { xml.push_back(args); }, {}, mine));
    ASSERT_TRUE(settle([&] { return xml.size() == 2; }));
    for (const auto& args : xml) {
        ASSERT_EQ(args.size(), 2u);
        EXPECT_TRUE(std::any_cast<rt::XmlDocumentPtr>(args[0]));
        EXPECT_EQ(std::any_cast<std::string>(args[1]), "mine");
    }

    Arguments picture;
    ASSERT_TRUE(base.loadData(
        server.url("/picture.png"), [&](const Arguments& args) { picture = args; }, {}, mine));
    ASSERT_TRUE(settle([&] { return !picture.empty(); }));
    ASSERT_EQ(picture.size(), 2u);
    // loadData decodes the bytes before the callback runs, so the first argument is the finished 3
    // x 2 bitmap and not the raw answer.
    auto bitmap = std::any_cast<rt::BitmapDataPtr>(picture[0]);
    EXPECT_EQ(bitmap->width(), 3);
    EXPECT_EQ(bitmap->getPixel32(0, 0), 0xFF112233u);
}

TEST_F(NetworkControllers, FailuresCallFailWithItsArgumentsAndTraceXmlOnes) {
    ASSERT_TRUE(connected());
    auto& base = NetworkController::control();
    std::vector<Arguments> failed;
    auto fail = [&](const Arguments& args) { failed.push_back(args); };
    // The last two lists belong to the two callbacks: the fourth parameter goes to the success
    // callback, the fifth to fail. The numbers 1 to 4 mark the four failing calls, so the loop at
    // the end can check that each got its own arguments, in order.
    ASSERT_TRUE(base.loadXML(server.url("/broken.xml"), [](const Arguments&) { FAIL(); }, fail, {}, {std::any(1)}));
    ASSERT_TRUE(settle([&] { return failed.size() == 1; }));
    const auto& lines = log.lines();
    auto parse = std::find_if(lines.begin(), lines.end(), [](const auto& l) { return l.starts_with("!!!!~~~ "); });
    ASSERT_NE(parse, lines.end());
    ASSERT_NE(parse + 1, lines.end()) << "the load error follows the parse message";
    // The literal is split between its two question marks because, before C++17, they would form a
    // trigraph with the bracket that follows and turn into a closing brace.
    EXPECT_TRUE(parse[1].starts_with("### XML Load Error:IO error @:" + server.url("/broken.xml") +
                                     " ?"
                                     "?>"));
    EXPECT_NE(parse[1].find("XML is corrupt :)"), std::string::npos);

    ASSERT_TRUE(base.loadData(server.url("/broken.xml"), [](const Arguments&) { FAIL(); }, fail, {}, {std::any(2)}))
        << "bytes that are no picture";
    ASSERT_TRUE(settle([&] { return failed.size() == 2; }));

    setOnline(false);
    // Offline, the load returns false and has called fail before it returns, which is why no
    // settle stands between these calls and the size check.
    EXPECT_FALSE(base.loadXML(server.url("/config.xml"), {}, fail, {}, {std::any(3)}));
    EXPECT_FALSE(base.loadData(server.url("/picture.png"), {}, fail, {}, {std::any(4)}));
    ASSERT_EQ(failed.size(), 4u) << "offline fails at once";
    for (int i = 0; i < 4; ++i) EXPECT_EQ(std::any_cast<int>(failed[size_t(i)].at(0)), i + 1);
    EXPECT_EQ(linesStartingWith("### XML Load Error:IO error @:" + server.url("/config.xml")), 1) << "names the url";
}

}  // namespace
