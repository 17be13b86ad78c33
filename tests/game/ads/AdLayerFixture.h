/*
 * Runs the ad layer with its HTTP requests answered by a server in the same process and its ad
 * networks replaced by recorders. A test serves its documents, calls start() to point the layer at
 * that server, and waits on the scheduler until the configuration has been read. What the layer
 * asks of the networks lands in one shared call list, and the test answers through the report
 * callbacks the recorders kept. Replies arrive in real time, while delays and pacing follow the
 * world's manual clock.
 */
#pragma once
// The ad layer against a loopback ads host and recording ad networks: the
// test puts documents and pictures on the host, starts the layer and fires
// the networks' reports itself.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "../GameWorld.h"
#include "ads/adManager.h"
#include "runtime/ads/ad_networks.h"
#include "runtime/core/log.h"
#include "runtime/services/http_loopback.h"
#include "runtime/services/png_picture.h"

namespace gametest {

// Every call made on the networks, in order, and the reports to fire.
struct AdCalls {
    // One list is shared by the three recorders, so comparing it whole also checks the order of
    // calls across networks and that nothing else was called.
    std::vector<std::string> calls;
    void add(std::string call) { calls.push_back(std::move(call)); }
    size_t count(const std::string& call) const { return size_t(std::count(calls.begin(), calls.end(), call)); }
};

class RecordingBannerNetwork : public rt::ads::BannerAdNetwork {
public:
    explicit RecordingBannerNetwork(AdCalls& calls) : calls_(calls) {}
    void start(const std::string& unitId) override { calls_.add("banner start " + unitId); }
    void setChildDirected(bool on) override { calls_.add("banner child-directed " + std::to_string(on)); }
    std::vector<std::string> testDeviceIds() const override { return {"device-1"}; }
    void enableTestDevices(const std::vector<std::string>& ids) override {
        calls_.add("banner test devices " + ids.at(0));
    }
    void subscribe(Reports r) override { reports = std::move(r); }
    void preloadInterstitial(const std::string& unitId) override { calls_.add("banner preload " + unitId); }
    bool interstitialReady() const override { return ready; }
    void showInterstitial() override { calls_.add("banner show interstitial"); }
    void showBanner(rt::ads::BannerAlign align) override {
        calls_.add(align == rt::ads::BannerAlign::Top ? "banner show top" : "banner show bottom");
    }
    void setBannerVisible(bool visible) override {
        calls_.add("banner visible " + std::to_string(visible));
        // The call is already recorded when the exception leaves, so a failed change of visibility
        // still appears in the list.
        if (failVisibility) throw std::runtime_error("no banner");
    }

    Reports reports;
    bool ready = false;
    bool failVisibility = false;

private:
    AdCalls& calls_;
};

class RecordingInterstitialNetwork : public rt::ads::InterstitialAdNetwork {
public:
    explicit RecordingInterstitialNetwork(AdCalls& calls) : calls_(calls) {}
    void setPublisherKey(const std::string& key) override { calls_.add("interstitial key " + key); }
    void setTestMode(bool on) override { calls_.add("interstitial test mode " + std::to_string(on)); }
    void cacheAds() override { calls_.add("interstitial cache"); }
    void subscribe(Reports r) override { reports = std::move(r); }
    bool readyToShowAd() const override { return ready; }
    void showAd() override { calls_.add("interstitial show"); }

    Reports reports;
    bool ready = false;

private:
    AdCalls& calls_;
};

class RecordingVideoNetwork : public rt::ads::VideoAdNetwork {
public:
    explicit RecordingVideoNetwork(AdCalls& calls) : calls_(calls) {}
    bool supported() const override { return isSupported; }
    void subscribe(StatusReport r) override { report = std::move(r); }
    void configure(const std::string& version, const std::string& appId, const std::string& zone) override {
        // Empty arguments still leave their blanks: version 1.0 with no app id and no zone gives
        // "video configure 1.0" followed by two blanks.
        calls_.add("video configure " + version + " " + appId + " " + zone);
    }
    bool videoAvailable() const override { return available; }
    void playVideo() override { calls_.add("video play"); }

    StatusReport report;
    bool isSupported = true;
    bool available = false;

private:
    AdCalls& calls_;
};

class AdLayerTest : public ::testing::Test {
protected:
    static constexpr const char* GAME_ID = "test.game";
    static constexpr const char* CONFIG_PATH = "/SistemReclameXML/test.game.xml";

    explicit AdLayerTest(int deviceWidth = 1080, int deviceHeight = 2160)
        : world({.deviceWidth = deviceWidth, .deviceHeight = deviceHeight, .start = false}) {
        // Runs on the server's own thread, hence the lock shared with serve() and requestsFor().
        // The lookup uses the path without its query, so a changing query still finds the same
        // file. An unknown path gets 404 and is not counted.
        server.server.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard lock(filesMutex);
            auto it = files.find(request.path);
            if (it == files.end()) {
                response.status = 404;
                return;
            }
            ++requests[request.path];
            response.set_content(it->second, "application/octet-stream");
        });
        server.start();
        // The world's frame loop is made before its clock is installed; one frame brings them level.
        world.frames(1);
    }
    // Runs while the world, the server and the recorders still exist, since members are destroyed
    // only after this body.
    ~AdLayerTest() override { ads.release(); }

    void serve(const std::string& path, std::string body) {
        std::lock_guard lock(filesMutex);
        files[path] = std::move(body);
    }
    int requestsFor(const std::string& path) {
        std::lock_guard lock(filesMutex);
        // Indexing gives 0 for a path that has not been served yet, adding the entry as it does
        // so.
        return requests[path];
    }
    std::string url(const std::string& path) const { return server.url(path); }

    // Starts the layer on the served configuration (when given), with the networks below.
    void start(const std::string& configuration, ads::adManager::Callback interstitialReady = {},
               ads::adManager::Callback bannerReady = {}) {
        // With an empty text the layer meets whatever the test has put at CONFIG_PATH itself, or a
        // 404.
        if (!configuration.empty()) serve(CONFIG_PATH, configuration);
        ads.usePlatform({http, {banner, interstitial, video}});
        ads.xmlSite = server.url("/SistemReclameXML/");
        // init comes last, once the client, networks and site are in place, and takes the two
        // callbacks in the opposite order to start().
        ads.init(world.stage, GAME_ID, std::move(bannerReady), std::move(interstitialReady));
    }
    // Delivers network answers (the scheduler's due tasks and pollers, the game
    // clock standing still) until `done` or a few real seconds have passed.
    bool frameUntil(const std::function<bool()>& done) { return rt::test::pumpUntil(done, 5000); }
    bool configured() {
        // The flag turns true once a configuration has been read, even one that yields no ads.
        // After a broken one it stays false and this runs into the time limit.
        return frameUntil([this] { return ads.canShowInterstitial; });
    }
    // Real time for replies that must not change anything.
    void settle() { rt::test::pumpFor(200); }
    // Whole milliseconds reach the clock: 2.1 becomes 2100, and anything finer is cut off.
    void advanceSeconds(double seconds) { world.loop.advanceBy(*world.clock, int64_t(seconds * 1000)); }
    bool logged(const std::string& text) const { return capture.contains(text); }

    GameWorld world;
    // Before the server, whose thread reads them until it stops.
    std::mutex filesMutex;
    std::map<std::string, std::string> files;
    std::map<std::string, int> requests;
    rt::test::LoopbackServer server;
    std::shared_ptr<rt::HttpClient> http = std::make_shared<rt::HttpClient>();
    AdCalls calls;
    std::shared_ptr<RecordingBannerNetwork> banner = std::make_shared<RecordingBannerNetwork>(calls);
    std::shared_ptr<RecordingInterstitialNetwork> interstitial = std::make_shared<RecordingInterstitialNetwork>(calls);
    std::shared_ptr<RecordingVideoNetwork> video = std::make_shared<RecordingVideoNetwork>(calls);
    rt::LogCapture capture;
    // Declared last and so destroyed first, before the log capture, recorders, client and server
    // it works with.
    ads::adManager ads;
};

// A configuration document: `interstitial` and `banner` are their attribute lists.
inline std::string adConfiguration(const std::string& interstitialAttributes, const std::string& bannerAttributes = "",
                                   const std::string& testMode = "<testMode>false</testMode>") {
    // The lists are pasted in unescaped, so they must be valid attribute text. testMode is a whole
    // element: an empty string leaves it out, a doubled one puts it in twice.
    return "<ads>" + testMode + "<banner " + bannerAttributes + "/><interstitial " + interstitialAttributes +
           "/></ads>";
}

using rt::test::pngOf;

}  // namespace gametest
