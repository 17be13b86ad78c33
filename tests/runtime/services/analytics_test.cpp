/*
 * Checks how tracker calls become hits and what the sinks do with them. Analytics hands out
 * trackers by kind and property id, and all its trackers pass their hits to the one sink it was
 * built with. The tests read the hits back from memory, from a file of JSON lines, or look for the
 * logged failure.
 */
#include "runtime/services/analytics.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "runtime/core/clock.h"
#include "runtime/core/log.h"
#include "runtime/services/data_dirs_fixture.h"

namespace rt {
namespace {

TEST(Analytics, OneTrackerPerKindAndPropertyId) {
    auto sink = std::make_shared<RecordingAnalyticsSink>();
    Analytics analytics(sink);
    auto app = analytics.tracker(TrackerKind::App, "UA-1");
    EXPECT_EQ(analytics.tracker(TrackerKind::App, "UA-1"), app);
    auto web = analytics.tracker(TrackerKind::Web, "UA-1");
    EXPECT_NE(web, app);
    EXPECT_NE(analytics.tracker(TrackerKind::App, "UA-2"), app);

    app->trackScreen("game/intro_screen");
    web->trackEvent("Play", "pkg.id", "event");
    app->trackEvent("flower_catcher", "Score points", "120", 120);
    app->trackException("bad thing", true);
    // Both trackers feed one list in call order, so the index tells which call made a hit.
    const auto& hits = sink->hits();
    ASSERT_EQ(hits.size(), 4u);
    EXPECT_EQ(hits[0].type, AnalyticsHit::Type::ScreenView);
    EXPECT_EQ(hits[0].screen, "game/intro_screen");
    EXPECT_EQ(hits[1].tracker, TrackerKind::Web);
    EXPECT_EQ(hits[1].category, "Play");
    // An event sent without a value holds none, which is different from a value of 0.
    EXPECT_FALSE(hits[1].value);
    EXPECT_EQ(hits[2].value, 120);
    EXPECT_TRUE(hits[3].fatal);
    EXPECT_EQ(hits[3].propertyId, "UA-1");
}

TEST(Analytics, FileSinkAppendsOneJsonLinePerHit) {
    test::ScratchDir dir;
    // A fixed clock makes the time field predictable. It is global, so the system clock is put
    // back below for later tests.
    auto manual = std::make_shared<ManualClock>(1000);
    setClock(manual);
    auto file = dir.path() / "analytics.jsonl";
    {
        // The scope ends the first Analytics before a second sink opens the same path, which must
        // append and not truncate.
        Analytics analytics(std::make_shared<JsonLinesAnalyticsSink>(file));
        analytics.tracker(TrackerKind::App, "UA-1")->trackScreen("s");
    }
    Analytics again(std::make_shared<JsonLinesAnalyticsSink>(file));
    // The line break in the action has to be escaped, or this hit would take up two lines of the
    // file.
    again.tracker(TrackerKind::Web, "UA-9")->trackEvent("c", "a\n\"quoted\"", "l", 3);
    setClock(std::make_shared<SystemClock>());

    std::istringstream lines(test::readFile(file));
    std::string first, second, extra;
    ASSERT_TRUE(std::getline(lines, first));
    ASSERT_TRUE(std::getline(lines, second));
    EXPECT_FALSE(std::getline(lines, extra));
    // Comparing parsed values leaves the order of the keys free.
    EXPECT_EQ(nlohmann::json::parse(first),
              nlohmann::json::parse(R"({"time":1000,"tracker":"app","property":"UA-1","hit":"screen","screen":"s"})"));
    EXPECT_EQ(nlohmann::json::parse(second), nlohmann::json::parse(R"({"time":1000,"tracker":"web",
        "property":"UA-9","hit":"event","category":"c","action":"a\n\"quoted\"","label":"l","value":3})"));
}

TEST(Analytics, UnwritableFileIsLoggedOnceAndHitsDropped) {
    test::ScratchDir dir;
    JsonLinesAnalyticsSink sink(dir.path() / "no-such-dir" / "a.jsonl");
    // The sink lives on the stack, so the shared_ptr gets a deleter that does nothing. The sink is
    // declared first and so outlives the tracker.
    Tracker tracker(TrackerKind::App, "UA-1", std::shared_ptr<AnalyticsSink>(&sink, [](AnalyticsSink*) {}));
    LogCapture log;
    tracker.trackScreen("a");
    tracker.trackScreen("b");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("analytics: cannot write"));
}

}  // namespace
}  // namespace rt
