/*
 * Runs the HTTP client against a loopback server with one route for each kind of answer: good,
 * failing, oversized, slow, redirected or broken. A test starts a request with handlers that
 * record into an Outcome, pumps scheduler frames until something ends it, then compares what was
 * recorded. Much of the checking is about timing: no handler runs inside the call that starts a
 * request, and none runs after a cancel or after the client is gone. The server answers on its own
 * thread, while the handlers run from the pumped frames.
 */
#include "runtime/services/http.h"

#include <gtest/gtest.h>
#include <jpeglib.h>

#include <cstring>
#include <optional>
#include <vector>

#include "runtime/core/clock.h"
#include "runtime/services/http_loopback.h"
#include "runtime/services/http_picture.h"
#include "runtime/services/png_picture.h"
#include "runtime/services/stalled_lookup.h"
#include "runtime/services/xml_reader.h"

namespace rt {
namespace {

using test::pngOf;
using test::pumpFor;
using test::pumpUntil;

// Encodes a picture of one colour, for the server to hand out.
std::string jpegOf(int width, int height, uint8_t r, uint8_t g, uint8_t b) {
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // libjpeg allocates this buffer with malloc and may replace it as the output grows, so the
    // pointer and size are final only after jpeg_finish_compress.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // Derives its settings from the input colour space, so that must be set before, and the
    // quality after, or the defaults would overwrite it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<uint8_t> row;
    for (int x = 0; x < width; ++x) row.insert(row.end(), {r, g, b});
    while (info.next_scanline < info.image_height) {
        // The same row is passed for each scanline, since the picture has a single colour.
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    // Copied out because destroying the compressor does not release the memory buffer; free()
    // does.
    std::string out(reinterpret_cast<char*>(buffer), size);
    jpeg_destroy_compress(&info);
    free(buffer);
    return out;
}

// What a request reported, in order.
struct Outcome {
    std::vector<std::string> order;
    std::optional<HttpReply> reply;
    std::optional<HttpError> ioError;
    std::optional<HttpError> securityError;
    std::vector<HttpProgress> progress;
    BitmapDataPtr picture;

    // Progress does not count as an end; a reply, either kind of error or a picture does.
    bool ended() const { return reply || ioError || securityError || picture; }

    // The handlers capture this Outcome by address, so it must stay in place for as long as the
    // request can still call back.
    template <class Result>
    HttpHandlersOf<Result> handlers() {
        HttpHandlersOf<Result> h;
        // Text and picture requests differ only in what complete receives; the other three
        // handlers are the same for both.
        if constexpr (std::is_same_v<Result, HttpReply>) {
            h.complete = [this](const HttpReply& r) {
                order.push_back("complete");
                reply = r;
            };
        } else {
            h.complete = [this](const BitmapDataPtr& p) {
                order.push_back("complete");
                picture = p;
            };
        }
        h.ioError = [this](const HttpError& e) {
            order.push_back("ioError");
            ioError = e;
        };
        h.securityError = [this](const HttpError& e) {
            order.push_back("securityError");
            securityError = e;
        };
        h.progress = [this](const HttpProgress& p) {
            order.push_back("progress");
            progress.push_back(p);
        };
        return h;
    }
};

class HttpTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Both are shared by the process, so a clock or task left by an earlier test is replaced
        // before the client is used.
        setClock(std::make_shared<SystemClock>());
        Scheduler::main().reset();
        auto& s = server.server;
        s.Get("/text", [](const httplib::Request&, httplib::Response& res) { res.set_content("hello", "text/plain"); });
        s.Get("/status/404", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
        s.Get("/status/500", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("server broke", "text/plain");
        });
        s.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            // set_content announces the length, so a client can refuse the reply from its headers.
            res.set_content(std::string(200000, 'x'), "application/octet-stream");
        });
        s.Get("/big-chunked", [](const httplib::Request&, httplib::Response& res) {
            // Sends twenty pieces of 1000 bytes without announcing a total, so the size shows only
            // while reading. The offset is what has been sent so far, and at 20000 the reply is
            // closed.
            res.set_chunked_content_provider("application/octet-stream", [](size_t offset, httplib::DataSink& sink) {
                if (offset >= 20000) {
                    sink.done();
                    return true;
                }
                const std::string piece(1000, 'y');
                sink.write(piece.data(), piece.size());
                return true;
            });
        });
        s.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            // Holds the reply for up to three seconds, or until the server is told to release its
            // slow replies.
            server.stall(3000);
            res.set_content("late", "text/plain");
        });
        s.Get("/broken.xml", [](const httplib::Request&, httplib::Response& res) {
            // The game element is never closed, so the closing tag after it does not match.
            res.set_content("<config><more_games><game name='a'></more_games>", "text/xml");
        });
        s.Get("/to-file",
              [](const httplib::Request&, httplib::Response& res) { res.set_redirect("file:///etc/passwd"); });
        s.Get("/to-text", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/text"); });
        s.Get("/picture.png", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(pngOf(3, 2, 0x80FF0000), "image/png");
        });
        s.Get("/picture.jpg", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(jpegOf(8, 4, 0, 0, 255), "image/jpeg");
        });
        s.Get("/not-a-picture.png", [](const httplib::Request&, httplib::Response& res) {
            // The content type says PNG while the body is HTML, so only decoding can tell.
            res.set_content("<html>sorry</html>", "image/png");
        });
        s.Get("/cut.png", [](const httplib::Request&, httplib::Response& res) {
            // Starts as a proper PNG and stops halfway, so the header can be read but the pixels
            // are incomplete.
            const std::string whole = pngOf(64, 64, 0xFF00FF00);
            res.set_content(whole.substr(0, whole.size() / 2), "image/png");
        });
        server.start();
    }
    void TearDown() override { Scheduler::main().reset(); }

    // The last value limits the reply size in bytes: /big with 200000 goes over it, /big-chunked
    // with 20000 does not.
    HttpLimits quick() const { return {500, 1500, 100000}; }

    test::LoopbackServer server;
};

TEST_F(HttpTest, TextReplyArrivesOnALaterFrameAfterItsProgress) {
    HttpClient client(quick());
    Outcome outcome;
    HttpRequest request = client.fetch({server.url("/text")}, outcome.handlers<HttpReply>());
    EXPECT_TRUE(request.active());
    // Nothing may be reported before the first frame, so a caller can store the request before its
    // handlers run.
    EXPECT_TRUE(outcome.order.empty());
    ASSERT_TRUE(pumpUntil([&] { return outcome.ended(); }));
    ASSERT_TRUE(outcome.reply);
    EXPECT_EQ(outcome.reply->status, 200);
    EXPECT_EQ(outcome.reply->text(), "hello");
    EXPECT_EQ(outcome.order.back(), "complete");
    // With "complete" last and one entry for each progress report, this proves that nothing else
    // was called.
    EXPECT_EQ(outcome.order.size(), outcome.progress.size() + 1);
    EXPECT_FALSE(request.active());
    EXPECT_EQ(client.activeCount(), 0u);
}

// The scheduler tells how long the main loop may sleep. A client with no transfers must not
// shorten that, while a running transfer must make work due at once or its data would wait.
TEST_F(HttpTest, TransfersInFlightArePolledEveryFrameAndNoneLetTheLoopRest) {
    HttpClient client(quick());
    EXPECT_EQ(Scheduler::main().nextWorkMs(), kNeverMs);
    Outcome outcome;
    HttpRequest request = client.fetch({server.url("/text")}, outcome.handlers<HttpReply>());
    EXPECT_LE(Scheduler::main().nextWorkMs(), clock().nowMs());
    ASSERT_TRUE(pumpUntil([&] { return outcome.ended(); }));
    EXPECT_EQ(Scheduler::main().nextWorkMs(), kNeverMs);
}

TEST_F(HttpTest, ProgressCountsTowardTheKnownTotal) {
    // Raises the size limit above the 200000 bytes of /big, which quick() would refuse.
    HttpClient client(HttpLimits{500, 1500, 1000000});
    Outcome outcome;
    HttpRequest request = client.fetch({server.url("/big")}, outcome.handlers<HttpReply>());
    ASSERT_TRUE(pumpUntil([&] { return outcome.ended(); }));
    ASSERT_TRUE(outcome.reply);
    EXPECT_EQ(outcome.reply->body.size(), 200000u);
    ASSERT_FALSE(outcome.progress.empty());
    // Equal neighbours are allowed, since a report need not bring new bytes.
    for (size_t i = 1; i < outcome.progress.size(); ++i)
        EXPECT_GE(outcome.progress[i].bytesLoaded, outcome.progress[i - 1].bytesLoaded);
    EXPECT_EQ(outcome.progress.back().bytesLoaded, 200000);
    EXPECT_EQ(outcome.progress.back().bytesTotal, 200000);
}

TEST_F(HttpTest, FailuresAreIoErrors) {
    struct Case {
        const char* path;
        int status;  // 0: no answer
        const char* messagePart;
    };
    const Case cases[] = {
        {"/status/404", 404, "HTTP status 404"},
        {"/status/500", 500, "HTTP status 500"},
        {"/slow", 0, "Timeout"},                           // overall time-out
        {"/big", 200, "larger than 100000 bytes"},         // length announced
        {"/big-chunked", 200, "larger than 10000 bytes"},  // found while reading
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        HttpLimits limits = quick();
        // Lowered to 10000, so the 20000 bytes of /big-chunked go over it halfway through the
        // transfer.
        if (std::string(c.path) == "/big-chunked") limits.maxReplyBytes = 10000;
        // Far below the three seconds that /slow may stall, so that case ends by time-out.
        limits.totalTimeoutMs = 300;
        HttpClient client(limits);
        Outcome outcome;
        HttpRequest request = client.fetch({server.url(c.path)}, outcome.handlers<HttpReply>());
        ASSERT_TRUE(pumpUntil([&] { return outcome.ended(); }));
        ASSERT_TRUE(outcome.ioError);
        EXPECT_FALSE(outcome.reply);
        // An oversized reply still carries 200, because the server's answer had begun before the
        // client gave up; a time-out has no status to give.
        EXPECT_EQ(outcome.ioError->status, c.status);
        EXPECT_NE(outcome.ioError->message.find(c.messagePart), std::string::npos) << outcome.ioError->message;
        // The message must name the address, so that a log entry shows which request failed.
        EXPECT_NE(outcome.ioError->message.find(c.path), std::string::npos);
    }
}

TEST_F(HttpTest, UnreachableHostIsAnIoError) {
    test::LoopbackServer closed;
    // Takes a port and gives it up again, so the connection finds no listener.
    closed.start();
    const std::string url = closed.url("/gone");
    closed.server.stop();
    HttpClient client(quick());
    Outcome outcome;
    HttpRequest request = client.fetch({url}, outcome.handlers<HttpReply>());
    ASSERT_TRUE(pumpUntil([&] { return outcome.ended(); }));
    EXPECT_TRUE(outcome.ioError);
}

TEST_F(HttpTest, OnlyHttpAndHttpsAreLoaded) {
    HttpClient client(quick());
    struct Case {
        std::string url;
        bool security;  // else a malformed address, an IO error
    };
    // "HTTPS-not:x" begins like a permitted scheme, so a check of the first letters alone would
    // let it through.
    const Case cases[] = {
        {"file:///etc/passwd", true}, {"ftp://127.0.0.1/x", true},    {"javascript:alert(1)", true},
        {"HTTPS-not:x", true},        {server.url("/to-file"), true},  // a redirect may not leave http either
        {"no scheme at all", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        Outcome outcome;
        HttpRequest request = client.fetch({c.url}, outcome.handlers<HttpReply>());
        EXPECT_FALSE(outcome.ended());  // not even a refusal comes inside the call
        ASSERT_TRUE(pumpUntil([&] { return outcome.ended(); }));
        EXPECT_EQ(bool(outcome.securityError), c.security);
        EXPECT_EQ(bool(outcome.ioError), !c.security);
        // One callback and no progress: a refused address loads nothing.
        EXPECT_EQ(outcome.order.size(), 1u);
    }
}

TEST_F(HttpTest, RedirectsWithinHttpAreFollowed) {
    HttpClient client(quick());
    Outcome outcome;
    HttpRequest request = client.fetch({server.url("/to-text")}, outcome.handlers<HttpReply>());
    ASSERT_TRUE(pumpUntil([&] { return outcome.ended(); }));
    ASSERT_TRUE(outcome.reply);
    EXPECT_EQ(outcome.reply->text(), "hello");
}

TEST_F(HttpTest, HeadAsksWithoutTheBody) {
    HttpClient client(quick());
    Outcome outcome;
    // A GET of the same address would go over the 100000-byte limit of quick(). The length that
    // HEAD reports must not count as body, so the request completes.
    HttpRequest request = client.fetch({server.url("/big"), HttpMethod::Head}, outcome.handlers<HttpReply>());
    ASSERT_TRUE(pumpUntil([&] { return outcome.ended(); }));
    ASSERT_TRUE(outcome.reply);
    EXPECT_TRUE(outcome.reply->body.empty());
}

// The client passes the text on without judging it, so finding the broken markup is left to the
// parser.
TEST_F(HttpTest, MalformedXmlLoadsAsTextAndParsesToAnError) {
    HttpClient client(quick());
    Outcome outcome;
    HttpRequest request = client.fetch({server.url("/broken.xml")}, outcome.handlers<HttpReply>());
    ASSERT_TRUE(pumpUntil([&] { return outcome.ended(); }));
    ASSERT_TRUE(outcome.reply);
    XmlParseResult parsed = XmlDocument::parse(outcome.reply->text());
    EXPECT_FALSE(parsed.ok());
    EXPECT_FALSE(parsed.error.empty());
}

TEST_F(HttpTest, PicturesDecodeAndNonPicturesFail) {
    HttpClient client(quick());
    struct Case {
        const char* path;
        int width;  // 0: expect an IO error
        int height;
        uint32_t argb;
    };
    const Case cases[] = {
        {"/picture.png", 3, 2, 0x80FF0000}, {"/picture.jpg", 8, 4, 0xFF0000FF},
        {"/not-a-picture.png", 0, 0, 0},    {"/cut.png", 0, 0, 0},
        {"/status/404", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        Outcome outcome;
        HttpRequest request = client.fetchPicture({server.url(c.path)}, outcome.handlers<BitmapDataPtr>());
        ASSERT_TRUE(pumpUntil([&] { return outcome.ended(); }));
        // For these routes the transfer itself may succeed, yet the failure must arrive as an IO
        // error and not as an empty picture.
        if (c.width == 0) {
            EXPECT_TRUE(outcome.ioError);
            EXPECT_FALSE(outcome.picture);
            continue;
        }
        ASSERT_TRUE(outcome.picture);
        EXPECT_EQ(outcome.picture->width(), c.width);
        EXPECT_EQ(outcome.picture->height(), c.height);
        // This point lies inside both the 3 x 2 and the 8 x 4 picture.
        const uint32_t got = outcome.picture->getPixel32(1, 1);
        for (int shift : {24, 16, 8, 0})  // JPEG is lossy; a channel may be a few steps off
            EXPECT_NEAR(int((got >> shift) & 0xFF), int((c.argb >> shift) & 0xFF), 4) << std::hex << got;
    }
}

TEST_F(HttpTest, APictureOverTheCallersSideLimitFailsWithTheReplysStatusAndNothingAnswersInsideTheCall) {
    HttpClient client(quick());
    Outcome wide, fits;
    // The last argument is the longest side allowed. The picture is 3 x 2, so 2 refuses it by its
    // width and 3 still accepts it.
    HttpRequest a = client.fetchPicture({server.url("/picture.png")}, wide.handlers<BitmapDataPtr>(), 2);
    HttpRequest b = client.fetchPicture({server.url("/picture.png")}, fits.handlers<BitmapDataPtr>(), 3);
    ASSERT_TRUE(pumpUntil([&] { return wide.ended() && fits.ended(); }));
    ASSERT_TRUE(wide.ioError);
    // The transfer went well and only the picture was refused, so the reply's own status is kept.
    EXPECT_EQ(wide.ioError->status, 200);
    EXPECT_NE(wide.ioError->message.find("picture too large: 3 x 2 (at most 2 a side)"), std::string::npos)
        << wide.ioError->message;
    ASSERT_TRUE(fits.picture);

    // Cancelled once its bytes are in: the decoder's answer is dropped.
    Outcome cancelled;
    HttpRequest c = client.fetchPicture({server.url("/picture.png")}, cancelled.handlers<BitmapDataPtr>());
    // Runs the pollers but not the due tasks, so the transfer can finish while its answer stays
    // undelivered. The loop gives up after 5000 passes of about a millisecond.
    for (int i = 0; i < 5000 && client.activeCount() > 0; ++i) {
        Scheduler::main().runPollers();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(c.active()) << "still decoding or on its way";
    c.cancel();
    pumpFor(200);
    // Progress may have been reported before the cancel, but neither a picture nor an error may
    // follow it.
    EXPECT_TRUE(cancelled.order.empty() || cancelled.order == std::vector<std::string>{"progress"});
}

TEST(HttpPicture, OversizedDimensionsAreRefusedBeforeDecoding) {
    // A valid PNG header claiming 100000 x 100000 pixels.
    std::string png = pngOf(1, 1, 0xFFFFFFFF);
    // A PNG has an 8-byte signature, then a 4-byte length and the 4 letters IHDR, so the width
    // starts at byte 16 and the height at byte 20, both with the high byte first. 100000 is
    // 0x000186A0 and is stored as 00 01 86 A0. At four bytes a pixel such a picture would take 40
    // GB, so it has to be refused from its header.
    const uint32_t huge = 100000;
    for (size_t at : {16u, 20u})
        for (size_t i = 0; i < 4; ++i) png[at + i] = char(huge >> (24 - 8 * i));
    DecodedPicture decoded = decodePicture(reinterpret_cast<const uint8_t*>(png.data()), png.size());
    EXPECT_FALSE(decoded.bitmap);
    EXPECT_FALSE(decoded.error.empty());
}

// Covers three moments: a cancel while the server still stalls, a handle destroyed right after the
// start, and a cancel once the answer is queued.
TEST_F(HttpTest, CancelledOrDroppedRequestsNeverCallBack) {
    HttpClient client(quick());
    Outcome cancelled, dropped, settledThenCancelled;
    HttpRequest a = client.fetch({server.url("/slow")}, cancelled.handlers<HttpReply>());
    std::optional<HttpRequest> b = client.fetch({server.url("/text")}, dropped.handlers<HttpReply>());
    HttpRequest c = client.fetch({server.url("/text")}, settledThenCancelled.handlers<HttpReply>());
    a.cancel();
    // Destroying the handle must have the same effect as cancelling it.
    b.reset();
    EXPECT_FALSE(a.active());
    // Let curl finish the third so that its answer is queued but not yet delivered.
    for (int i = 0; i < 5000 && client.activeCount() > 0; ++i) {
        Scheduler::main().runPollers();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(client.activeCount(), 0u);
    // activeCount is already zero here, so the cancel must reach the queued answer as well as
    // running transfers.
    c.cancel();
    pumpFor(200);
    EXPECT_TRUE(cancelled.order.empty());
    EXPECT_TRUE(dropped.order.empty());
    EXPECT_TRUE(settledThenCancelled.order.empty());
}

// A lost DNS answer keeps libcurl's lookup thread waiting for seconds: a request
// cancelled, timed out or left with its client meanwhile must not wait with it,
// or the game freezes (or its exit hangs) that long.
TEST_F(HttpTest, AHangingNameLookupHoldsUpNothing) {
    using std::chrono::steady_clock;
    // The time checks below are fractions of this stall, so they fail if the calling thread waits
    // for the lookup to end.
    const auto stall = std::chrono::milliseconds(test::kStalledLookupMs);
    auto startLookup = [](HttpClient& client, Outcome& outcome) {
        HttpRequest request = client.fetch({"http://game.stalled.test/"}, outcome.handlers<HttpReply>());
        pumpFor(100);  // the lookup is under way
        return request;
    };
    {
        HttpClient client(quick());
        Outcome cancelled;
        HttpRequest request = startLookup(client, cancelled);
        auto before = steady_clock::now();
        request.cancel();
        EXPECT_LT(steady_clock::now() - before, stall / 4) << "cancelling waited for the lookup";
        EXPECT_TRUE(cancelled.order.empty());
    }
    {
        // Declared before the client, so it outlives it: handlers pointing into it must not be
        // left behind while the client shuts down.
        Outcome timedOut;
        HttpClient client(quick());
        HttpRequest request = startLookup(client, timedOut);
        auto before = steady_clock::now();
        ASSERT_TRUE(pumpUntil([&] { return timedOut.ended(); }));
        EXPECT_TRUE(timedOut.ioError);
        // Allows more than the other two checks, because the time-out itself has to run down
        // first.
        EXPECT_LT(steady_clock::now() - before, stall / 2) << "the time-out waited for the lookup";
    }
    Outcome left;
    auto client = std::make_unique<HttpClient>(quick());
    HttpRequest request = startLookup(*client, left);
    auto before = steady_clock::now();
    // The request handle is still alive here, so the client must let go of a transfer that nobody
    // has cancelled.
    client.reset();
    EXPECT_LT(steady_clock::now() - before, stall / 4) << "closing the client waited for the lookup";
}

TEST_F(HttpTest, ADestroyedClientSilencesItsRequests) {
    Outcome outcome;
    // Declared outside the block so that the handle outlives its client.
    HttpRequest request;
    {
        HttpClient client(quick());
        request = client.fetch({server.url("/text")}, outcome.handlers<HttpReply>());
    }
    pumpFor(200);
    EXPECT_TRUE(outcome.order.empty());
    request.cancel();  // harmless after the client is gone
}

TEST_F(HttpTest, AHandlerMayDropItsOwnRequest) {
    HttpClient client(quick());
    std::optional<HttpRequest> request;
    std::string got;
    HttpHandlers handlers;
    handlers.complete = [&](const HttpReply& reply) {
        // Drops the request from inside its own handler. The lines after it still use the captures
        // and the reply, so the client must keep both alive until the handler returns.
        request.reset();
        got = reply.text();
    };
    request = client.fetch({server.url("/text")}, std::move(handlers));
    ASSERT_TRUE(pumpUntil([&] { return !got.empty(); }));
    EXPECT_EQ(got, "hello");
}

TEST_F(HttpTest, SeveralRequestsRunAtOnce) {
    HttpClient client(quick());
    Outcome slow, fast;
    HttpRequest a =
        client.fetch({server.url("/slow"), HttpMethod::Get, HttpLimits{500, 3000, 1000}}, slow.handlers<HttpReply>());
    HttpRequest b = client.fetch({server.url("/text")}, fast.handlers<HttpReply>());
    ASSERT_TRUE(pumpUntil([&] { return fast.ended(); }));
    // The fast request was started second and ended first, so the stalled one did not hold it up.
    EXPECT_FALSE(slow.ended());
    EXPECT_TRUE(a.active());
    // Lets the stalled handler answer now, without waiting out its three seconds.
    server.releaseSlowReplies = true;
    ASSERT_TRUE(pumpUntil([&] { return slow.ended(); }));
    ASSERT_TRUE(slow.reply);
    EXPECT_EQ(slow.reply->text(), "late");
}

}  // namespace
}  // namespace rt
