// Remote content against the frame loop: the ad layer with a house-banner
// document of 60,000 entries (5.5 MB) refreshing every second, and the
// cross-promotion panel with 20 icons of 4096 x 4096 pixels, all from a
// loopback host. Frames run at 30 a second on the real clock for 15 s while
// everything arrives; the counters give the longest frame (target: under
// 50 ms) in wall time and in the frame loop thread's own CPU time (a loaded
// machine stretches the first, not the second), the frames over 50 ms, and
// the process's peak memory (target: under 300 MB), with the banner pictures
// shown and the icons refused as the log tells.
#include <benchmark/benchmark.h>
#include <time.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "BuildSettings.h"
#include "ads/adManager.h"
#include "com/utils/Assets.h"
#include "game/ShippedArt.h"
#include "more_games/CrossPromotion.h"
#include "promo_world.h"
#include "runtime/ads/ad_networks_simulated.h"
#include "runtime/core/clock.h"
#include "runtime/core/log.h"
#include "runtime/core/stage.h"
#include "runtime/services/http_loopback.h"
#include "runtime/services/services.h"
#include "runtime/time/frame_loop.h"

namespace {

using Clock = std::chrono::steady_clock;

// A PNG of one colour written a row at a time, so that making a 4096 x 4096
// one never holds its pixels.
std::string solidPng(uint32_t width, uint32_t height, uint32_t rgb) {
    // Most significant byte first, the order PNG uses for its integers. The cast to char keeps the
    // low eight bits of each shift, so 4096 (0x1000) is written as 00 00 10 00.
    auto be32 = [](std::string& out, uint32_t v) {
        for (int shift : {24, 16, 8, 0}) out += char(v >> shift);
    };
    // Length, type, data, checksum. The length counts the data alone, while the CRC covers the
    // four type letters too, so the type is joined to the data before the CRC is taken. IEND
    // therefore has length 0 but still a CRC of its four letters.
    auto chunk = [&be32](std::string& out, const char* type, const std::string& data) {
        be32(out, uint32_t(data.size()));
        const std::string typed = std::string(type, 4) + data;
        out += typed;
        be32(out, uint32_t(crc32(0, reinterpret_cast<const Bytef*>(typed.data()), uInt(typed.size()))));
    };
    std::string ihdr;
    be32(ihdr, width);
    be32(ihdr, height);
    // The explicit length 5 is needed: the literal holds zero bytes, and a string made from the
    // pointer alone would end after the second byte.
    ihdr += std::string("\x08\x02\x00\x00\x00", 5);  // 8-bit RGB
    // The row's first byte is the PNG filter type, 0 for none, followed by three bytes a pixel:
    // 12,289 bytes for a width of 4096. The same row is compressed for each line of the picture.
    std::string row(1 + size_t(width) * 3, '\0');
    // Red, green, blue from the high byte down: 0x8E24AA gives 8E at shift 16, 24 at shift 8 and
    // AA at shift 0.
    for (size_t x = 0; x < width; ++x)
        for (int c = 0; c < 3; ++c) row[1 + x * 3 + size_t(c)] = char(rgb >> (16 - 8 * c));
    std::string idat;
    z_stream z{};
    deflateInit(&z, 6);
    char buffer[1 << 16];
    // One pass more than there are rows: the pass with y == height brings no input and only
    // finishes the stream.
    for (uint32_t y = 0; y <= height; ++y) {
        const bool last = y == height;
        // Set again for every row, because deflate moves next_in forward and counts avail_in down
        // as it reads.
        z.next_in = reinterpret_cast<Bytef*>(last ? nullptr : row.data());
        z.avail_in = last ? 0 : uInt(row.size());
        // A completely filled buffer may mean that more output is waiting, so deflate is called
        // again until it leaves room. Only then has it taken the whole row or, on the last pass,
        // ended the stream.
        do {
            z.next_out = reinterpret_cast<Bytef*>(buffer);
            z.avail_out = sizeof buffer;
            deflate(&z, last ? Z_FINISH : Z_NO_FLUSH);
            idat.append(buffer, sizeof buffer - z.avail_out);
        } while (z.avail_out == 0);
    }
    deflateEnd(&z);
    std::string png = "\x89PNG\r\n\x1a\n";
    chunk(png, "IHDR", ihdr);
    chunk(png, "IDAT", idat);
    chunk(png, "IEND", "");
    return png;
}

// CPU time of the calling thread, so only the difference of two readings on the same thread means
// anything. Time spent asleep and work done by other threads do not count.
double threadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// The kernel's high-water mark of resident memory, given in kB and divided down to MB. It covers
// the whole life of the process, the making of the pictures included. Returns -1 where the line is
// missing.
int64_t peakMemoryMb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmHWM:")) return std::stoll(line.substr(6)) / 1024;
    return -1;
}

struct RemoteWorld {
    rt::art::ArtLibrary& art = shippedArt();
    // The game's time moves only when the loop is stepped with this clock; the real clock is used
    // just to pace and measure the frames.
    std::shared_ptr<rt::ManualClock> clock = std::make_shared<rt::ManualClock>();
    std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>(720, 1280);
    rt::FrameLoop loop{30};
    rt::test::LoopbackServer server;
    std::string icon = solidPng(4096, 4096, 0x8E24AA);
    std::string bannerPicture = solidPng(640, 100, 0xE91E63);
    std::string promoBanner = solidPng(903, 192, 0x1E88E5);
    std::string adConfig, houseDocument, promoConfig;
    ads::adManager ads;
    std::unique_ptr<more_games::CrossPromotion> facade;

    RemoteWorld() {
        // Handlers keep a pointer to the body and read it when a request comes, so routes can be
        // registered while the documents are still empty. The strings must stay where they are for
        // as long as the server answers.
        auto serve = [this](const std::string& path, const std::string* body) {
            server.server.Get(path, [body](const httplib::Request&, httplib::Response& res) {
                res.set_content(*body, "application/octet-stream");
            });
        };
        server.server.Get("/", [](const httplib::Request&, httplib::Response& res) { res.status = 200; });
        serve("/SistemReclameXML/bench.xml", &adConfig);
        serve("/house.xml", &houseDocument);
        serve("/promo.xml", &promoConfig);
        // A path pattern, not a fixed path: all the banner numbers get the same bytes, as do all
        // the icon numbers below.
        serve(R"(/banner\d\.png)", &bannerPicture);
        serve(R"(/icon\d+\.png)", &icon);
        serve("/promo-banner.png", &promoBanner);
        // One request per connection, so a connection left open by a client cannot keep a server
        // thread waiting.
        server.server.set_keep_alive_max_count(1);
        server.start();

        // The documents are written after the server has started, as they contain its own
        // addresses.
        adConfig = "<ads><testMode>false</testMode><banner active=\"custom\" custom=\"" + server.url("/house.xml") +
                   "\"/><interstitial active=\"priority\"/></ads>";
        houseDocument = "<banners><refreshTime value=\"1\"/>";
        // All entries have their own link but share four picture addresses: n = 5 points at
        // banner1.png, n = 8 at banner0.png.
        for (int n = 1; n <= 60000; ++n)
            houseDocument += "<b" + std::to_string(n) + " image=\"" +
                             server.url("/banner" + std::to_string(n % 4) + ".png") +
                             "\" link=\"https://maker.example/game/" + std::to_string(n) + "\"/>";
        houseDocument += "</banners>";
        promoConfig = "<config><banner_config><banner image=\"" + server.url("/promo-banner.png") +
                      "\" link=\"http://promo.example/\" apk=\"air.promo\"/></banner_config><more_games>";
        // Twenty different addresses with one body, so no two entries name the same picture.
        for (int i = 0; i < 20; ++i)
            promoConfig += "<game image=\"" + server.url("/icon" + std::to_string(i) + ".png") + "\" name=\"Game " +
                           std::to_string(i) + "\" link=\"market://details?id=g" + std::to_string(i) + "\" apk=\"g" +
                           std::to_string(i) + "\"/>";
        promoConfig += "</more_games></config>";

        rt::setClock(clock);
        loop.restart();
        // Only the enter-frame hook is set and nothing is rendered: the frame times show listeners
        // and the loop's own work, not drawing.
        loop.setHooks({.enterFrame = [] { rt::broadcastFrameEvent(rt::Event::ENTER_FRAME); }});
        com::utils::Assets::use(&art);
        stage->setFullScreenSize(1080, 2160);
        // Default settings with just the monitor address changed, to the loopback route that
        // answers 200.
        nlohmann::json settings = BuildSettings::defaults();
        settings[BuildSettings::MORE_GAMES_MONITOR_URL] = server.url("/");
        rt::installServices(rt::makeTestServices(settings).services);
    }

    // Kept apart from the constructor, which must first have the server running and the services
    // installed. The site address has to be set before init; with the name "bench" it fits the
    // route served for bench.xml.
    void start() {
        ads.usePlatform({std::make_shared<rt::HttpClient>(), rt::ads::makeSimulatedAdNetworks(stage, {})});
        ads.xmlSite = server.url("/SistemReclameXML/");
        ads.init(stage, "bench");
        facade = std::make_unique<more_games::CrossPromotion>(stage, "", server.url("/promo.xml"));
        facade->preloadMoreGames(720, 1280);
    }

    // The ads are released while the stage still holds its children; the shared helper then
    // empties the stage and drops the facade, the art and the services.
    ~RemoteWorld() {
        ads.release();
        bench::releasePromoWorld(*stage, facade);
    }
};

void BM_FramesWhileRemoteContentArrives(benchmark::State& state) {
    for (auto _ : state) {
        size_t bannerPictures = 0, refusedIcons = 0;
        // Installed before the world is built, so that lines logged during set-up are counted as
        // well. The sink prints nothing.
        rt::LogSink quiet = rt::setLogSink([&](std::string_view line) {
            // A true comparison adds 1. The counts depend on the exact wording of these log lines:
            // if a message changes, its counter stays at 0.
            bannerPictures += line.starts_with("[CUSTOM BANNER]: bannerHeight");
            refusedIcons += line.find("picture too large: 4096 x 4096") != std::string_view::npos;
        });
        RemoteWorld world;
        world.start();
        double longestMs = 0, longestCpuMs = 0;
        int slowFrames = 0, frames = 0;
        // Taken after start(), whose own work on this thread is therefore not part of any frame
        // time.
        const auto begin = Clock::now();
        auto due = begin;
        while (Clock::now() - begin < std::chrono::seconds(15)) {
            const auto t0 = Clock::now();
            const double cpu0 = threadCpuMs();
            world.loop.frames(*world.clock, 1);
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
            longestMs = std::max(longestMs, ms);
            longestCpuMs = std::max(longestCpuMs, threadCpuMs() - cpu0);
            slowFrames += ms > 50;
            ++frames;
            // The schedule advances by a fixed step from the beginning, not from the end of the
            // last frame, so lost time is caught up: after a 100 ms frame the next three short
            // ones start without sleep. Fifteen seconds hold about 450 frames.
            due += std::chrono::microseconds(33333);
            std::this_thread::sleep_until(due);
        }
        state.counters["longestFrameMs"] = longestMs;
        state.counters["longestFrameCpuMs"] = longestCpuMs;
        state.counters["framesOver50ms"] = slowFrames;
        state.counters["frames"] = frames;
        state.counters["peakMemoryMB"] = double(peakMemoryMb());
        state.counters["panelReady"] = world.facade->moreGames && world.facade->moreGames->isReady();
        state.counters["bannerPictures"] = double(bannerPictures);
        state.counters["refusedIcons"] = double(refusedIcons);
        // Put back before the world is destroyed, as the sink refers to this iteration's counters.
        rt::setLogSink(quiet);
    }
}
// The body sets its own length of 15 seconds, so a single iteration is enough.
BENCHMARK(BM_FramesWhileRemoteContentArrives)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
