/*
 * Runs the reward code against a real HTTP server on the loopback address, so that requests,
 * parsing and timeouts go through the production client. SetUp starts the server on its own
 * thread, points the settings at its port and fills the game's static objects; TearDown clears
 * them and ends the thread. A test chooses the reply with answer() and stallMs, then calls
 * until(), which alternates manual frames with short real sleeps because the transfer does not
 * follow the manual clock. The server's handler and the test run on different threads and share
 * state through a mutex and atomics.
 */
#pragma once
// The roulette and the mini-game's prize against a loopback date host: the
// shipped art, the item-level store and both reward-date stores on test
// stores, the roulette facade over the stage and the game's HTTP client
// pointed at a server whose reply the test sets.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "BuildSettings.h"
#include "DocumentClass.h"
#include "HubFixture.h"
#include "MiniGameFixture.h"
#include "dorv/will/DateObject.h"
#include "quen_store/QUENStore.h"
#include "quen_store/roulette/DateService.h"
#include "quen_store/roulette/RouletteManager.h"
#include "runtime/core/log.h"
#include "runtime/services/http.h"

// `Base` supplies the world, either the hub or the mini-game. Because it is a template parameter,
// its members are not found by plain name, hence the using declarations and the `this->` below.
template <class Base>
class DateHostFixture : public Base {
protected:
    using Base::frames;
    using Base::stage;
    using Base::testServices;

    static constexpr const char* GAME_ID = "com.test.roulette";

    void SetUp() override {
        Base::SetUp();
        if (this->HasFatalFailure()) return;
        // The handler runs on a server thread. It counts the request before it stalls, so `asked`
        // rises as soon as a request arrives.
        server.Get("/dailyreward/date_v2.php", [this](const httplib::Request&, httplib::Response& res) {
            ++asked;
            // Stalls in steps of 5 ms and looks at `stopping` each time, so TearDown need not wait
            // out a stall of 1500 ms.
            for (int waited = 0; stallMs > waited && !stopping; waited += 5)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            // Locked after the stall, so answer() is never held up by a waiting request, and a
            // reply set during the stall is the one sent.
            std::lock_guard lock(mutex);
            res.status = status;
            res.set_content(reply, "text/plain");
        });
        // Bound before the thread starts, because the port is needed for the host address below.
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // The same settings object goes into the fixture's services and the installed ones, so the
        // host assigned next is seen through both.
        testServices.services.settings = std::make_shared<rt::Settings>(BuildSettings::defaults());
        rt::services().settings = testServices.services.settings;
        testServices.services.settings->assign("configHost=http://127.0.0.1:" + std::to_string(port) + "/");
        quen_store::roulette::DateService::http = std::make_shared<rt::HttpClient>();
        // The cookies must be attached before the total is read from them on the next line.
        DocumentClass::myCookieElements.setCookies(*testServices.services.stores);
        DocumentClass::myFreeElements = DocumentClass::myCookieElements.totalUnblockedPrizes;
        DocumentClass::dataManager =
            std::make_shared<dorv::wit::DataManager>(DocumentClass::REWARD_STORE_PREFIX + std::string(GAME_ID));
        // Gives the mini-game's own reward store a base date. The roulette keeps its date in a
        // separate store.
        DocumentClass::dataManager->initData(DocumentClass::REWARD_DATE_KEY, date(0, 0, 0, 4, 5, 2000));
        DocumentClass::structure = std::make_shared<dorv::wit::Structure>(720, 1280);
        DocumentClass::structure->dataManager = DocumentClass::dataManager;
        DocumentClass::quenStore = std::make_shared<quen_store::QUENStore>(720, 1280, *stage, GAME_ID);
        // Hidden until the roulette is opened; a test checks that it is hidden again after
        // closing.
        DocumentClass::quenStore->structure->setVisible(false);
    }

    // These objects are static and would carry over into the next test, so each is put back before
    // the base takes down the stage and services.
    void TearDown() override {
        DocumentClass::quenStore.reset();
        DocumentClass::structure.reset();
        DocumentClass::dataManager.reset();
        quen_store::roulette::DateService::http.reset();
        DocumentClass::myCookieElements = {};
        // Puts back the timeout, which a test may have shortened.
        quen_store::roulette::DateService::timeOutMs = 15000;
        // Set before the server stops so that a stalled handler returns early; the thread is
        // joined after that, since destroying a running std::thread ends the program.
        stopping = true;
        server.stop();
        thread.join();
        Base::TearDown();
    }

    // May be called while the server is running: text and status change under one lock, so a
    // request never gets the text of one answer with the status of another.
    void answer(std::string text, int code = 200) {
        std::lock_guard lock(mutex);
        reply = std::move(text);
        status = code;
    }
    // Frames on the manual clock, with real time for the loopback transfer, until `done` holds.
    bool until(const std::function<bool()>& done, int maxFrames = 1500) {
        // The condition is tested before each frame and once more after the loop, so one met by
        // the last frame still counts. With the default of 1500 frames the sleeps add up to at
        // least 3 s before it gives up.
        for (int i = 0; i < maxFrames && !done(); ++i) {
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }
    quen_store::roulette::RouletteManager& flow() { return DocumentClass::quenStore->flow(); }
    std::shared_ptr<dorv::wit::DataManager> rouletteStore() { return DocumentClass::quenStore->dataManager; }
    // Builds the record form in which the stores keep a date, so that it can be compared directly
    // with loadData.
    static rt::Value date(double hour, double minutes, double seconds, double day, double month, double year) {
        dorv::will::DateObject d;
        d.setDate(hour, minutes, seconds, day, month, year);
        return d.toRecord();
    }
    // Every category but the one given at its last item, so only that one has a next item.
    void onlyCategoryLeft(const std::string& category, int level) {
        // A name that matches no category sends every one to 999, which leaves no next item at
        // all.
        for (const auto& name : DocumentClass::myCookieElements.myElements)
            DocumentClass::myCookieElements.saveData(name, name == category ? level : 999);
    }
    int level(const std::string& category) { return *DocumentClass::myCookieElements.level(category); }
    // Reads the stored value and not the counter in memory, so a test can tell that a prize was
    // really saved.
    int storedTotal() {
        return int(
            *DocumentClass::myCookieElements.playerCookieData->get(com::utils::elementsCookie::TOTAL_KEY).asInt());
    }

    httplib::Server server;
    std::thread thread;
    int port = 0;
    std::mutex mutex;
    // The fields run hour, minutes, seconds, day, month, year.
    std::string reply = "0/0/0/1/0/2030";
    int status = 200;
    // Atomic because the server thread reads or writes these while the test does the same.
    std::atomic<int> asked{0};
    std::atomic<int> stallMs{0};
    std::atomic<bool> stopping{false};
    rt::LogCapture log;
};

using RouletteFixture = DateHostFixture<HubFixture>;
using PrizeFixture = DateHostFixture<MiniGameFixture>;
