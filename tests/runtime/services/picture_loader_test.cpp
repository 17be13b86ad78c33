/*
 * Downloads pictures from a loopback HTTP server through PictureLoader and pumps the main
 * scheduler by hand, so a test decides when handlers can run. The fixture serves one quick picture
 * and one that is held back, and the tests follow an arrival, a stop in mid download and a loader
 * without a client. The scheduler is shared by the whole process, so it is reset before and after
 * a test, and the HttpClient has to be made after the first reset.
 */
#include "runtime/services/picture_loader.h"

#include <gtest/gtest.h>

#include "runtime/core/clock.h"
#include "runtime/services/http_loopback.h"
#include "runtime/services/png_picture.h"

namespace rt {
namespace {

using test::pumpFor;
using test::pumpUntil;

class PictureLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        setClock(std::make_shared<SystemClock>());
        Scheduler::main().reset();
        server.server.Get("/p.png", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(test::pngOf(30, 20, 0xFF00FF00), "image/png");
        });
        server.server.Get("/slow.png", [this](const httplib::Request&, httplib::Response& res) {
            server.stall(3000);
            res.set_content(test::pngOf(30, 20, 0xFF00FF00), "image/png");
        });
        server.start();
        http = std::make_shared<HttpClient>();  // after the reset, which drops pollers
    }
    void TearDown() override { Scheduler::main().reset(); }

    test::LoopbackServer server;
    std::shared_ptr<HttpClient> http;
};

TEST_F(PictureLoaderTest, AnArrivedPictureBecomesItsOneBitmapChildAndStaysAfterListeningStops) {
    auto loader = std::make_shared<PictureLoader>(http);
    int arrived = 0;
    loader->load(server.url("/p.png"), {[&] { ++arrived; }, {}, {}});
    EXPECT_FALSE(loader->hasArrived()) << "never inside the call";
    ASSERT_TRUE(pumpUntil([&] { return arrived == 1; }));
    EXPECT_EQ(loader->numChildren(), 1);
    EXPECT_EQ(loader->contentWidth(), 30);
    EXPECT_EQ(loader->width(), 30);
    EXPECT_EQ(loader->height(), 20);
    loader->stopListening();
    EXPECT_TRUE(loader->hasArrived());
}

TEST_F(PictureLoaderTest, StoppingAbandonsADownloadUnderWayAndNoHandlerRuns) {
    auto loader = std::make_shared<PictureLoader>(http);
    int reports = 0;
    loader->load(server.url("/slow.png"), {[&] { ++reports; }, [&](const HttpError&) { ++reports; }, {}});
    // The stop must hit a running request, so the test waits until the client counts one as
    // active.
    ASSERT_TRUE(pumpUntil([&] { return http->activeCount() == 1; }));
    pumpFor(50);
    loader->stopListening();
    EXPECT_EQ(http->activeCount(), 0u);
    // Releasing the reply after the stop gives it 200 ms to arrive; a handler that was still
    // attached would raise reports above 0.
    server.releaseSlowReplies = true;
    pumpFor(200);
    EXPECT_EQ(reports, 0);
    EXPECT_FALSE(loader->hasArrived());
}

TEST_F(PictureLoaderTest, WithoutAnHttpClientTheFailureComesOnTheNextFrame) {
    auto loader = std::make_shared<PictureLoader>(nullptr);
    std::string failure;
    loader->load("http://127.0.0.1:9/p.png", {{}, [&](const HttpError& error) { failure = error.message; }, {}});
    // An empty text here and a filled one after a single frame show that even an immediate failure
    // is not reported inside load().
    EXPECT_TRUE(failure.empty());
    test::runFrame();
    EXPECT_EQ(failure, "no HTTP client");
}

}  // namespace
}  // namespace rt
