#pragma once
// The cross-promotion package against a loopback server: the monitor page,
// the configuration document and pictures, each route counting its requests.
// The frame loop runs on the manual clock; HTTP answers arrive in real time,
// so waits for them pump frames without moving the clock.
#include <httplib.h>

#include <atomic>
#include <map>
#include <mutex>
#include <string>

#include "BuildSettings.h"
#include "game/ShippedArtWorld.h"
#include "more_games/CrossPromotion.h"
#include "more_games/Z_AdvancedNetworkController.h"
#include "more_games/Z_NetworkController.h"
#include "runtime/core/log.h"
#include "runtime/render/png_bytes.h"
#include "runtime/services/http_loopback.h"

namespace promo_test {

inline const char* kConfigPath = "/moregames/moregames_config_v2.xml";

// PNG bytes of a w x h picture of one colour.
inline std::string pngBytes(int w, int h, uint32_t argb) {
    return rt::test::pngBytes(rt::BitmapData(w, h, true, argb));
}

class PromoWorld : public ShippedArtWorld {
protected:
    void SetUp() override {
        ShippedArtWorld::SetUp();
        server.server.Get("/",
                          [this](const httplib::Request&, httplib::Response& res) { res.status = online ? 200 : 503; });
        server.server.Get(kConfigPath, [this](const httplib::Request&, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            ++configRequests;
            if (configFailures > 0) {
                --configFailures;
                res.status = 503;
                return;
            }
            res.set_content(config_, "text/xml");
        });
        server.server.Get(R"(/img/(\w+)\.png)", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            ++pictureRequests[req.matches[1]];
            res.set_content(png_, "image/png");
        });
        server.server.Get(R"(/missing/(\w+)\.png)", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            ++pictureRequests[req.matches[1]];
            res.status = 404;
        });
        server.server.Get(R"(/slow/(\w+)\.png)", [this](const httplib::Request& req, httplib::Response& res) {
            server.stall(300);
            std::lock_guard lock(mutex_);
            ++pictureRequests[req.matches[1]];
            res.set_content(png_, "image/png");
        });
        server.server.Get("/big.png", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(bigPng_, "image/png");
        });
        // One request a connection, so that idle connections do not hold the server's threads.
        server.server.set_keep_alive_max_count(1);
        server.start();
        installServicesWith({});
    }

    void TearDown() override {
        more_games::CrossPromotion::releasePackage();
        ShippedArtWorld::TearDown();
    }

    // The services again, with the hosts on loopback and these installed games.
    void installServicesWith(std::vector<std::string> installed) {
        nlohmann::json settings = BuildSettings::defaults();
        settings[BuildSettings::ADS_HOST] = server.url("/");
        settings[BuildSettings::CONFIG_HOST] = server.url("/");
        settings[BuildSettings::MORE_GAMES_MONITOR_URL] = server.url("/");
        testServices = rt::makeTestServices(settings, std::move(installed));
        rt::installServices(testServices.services);
    }

    void setConfig(std::string xml) {
        std::lock_guard lock(mutex_);
        config_ = std::move(xml);
    }
    int requestsFor(const std::string& picture) {
        std::lock_guard lock(mutex_);
        return pictureRequests[picture];
    }
    std::string url(const std::string& path) const { return server.url(path); }
    std::string picture(const std::string& name) const { return server.url("/img/" + name + ".png"); }
    std::string missing(const std::string& name) const { return server.url("/missing/" + name + ".png"); }

    // Frames without moving the clock until done holds (HTTP answers); false on time-out.
    bool settle(const std::function<bool()>& done) {
        return rt::test::pumpUntil([&] {
            rt::broadcastFrameEvent(rt::Event::ENTER_FRAME);
            return done();
        });
    }
    // Waits until the package's monitor has reported the network available.
    bool connect() {
        more_games::Z_NetworkController::linkToNet();
        return settle([] { return more_games::Z_NetworkController::netStatus(); });
    }

    rt::test::LoopbackServer server;
    std::atomic<bool> online{true};
    std::atomic<int> configRequests{0};
    int configFailures = 0;  // guarded by mutex_ once the server runs

    void failConfig(int times) {
        std::lock_guard lock(mutex_);
        configFailures = times;
    }

private:
    std::mutex mutex_;
    std::string config_ = "<config/>";
    std::string png_ = pngBytes(140, 140, 0xFF3366CC);
    std::string bigPng_ = pngBytes(2100, 4, 0xFF00FF00);
    std::map<std::string, int> pictureRequests;
};

}  // namespace promo_test
