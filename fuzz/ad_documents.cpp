// Any bytes as the ad configuration and as both house-ad documents at once:
// the ad layer applies what parses, builds its sequence and house ads, and
// answers show and hide requests without fault, on no network.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "ads/adManager.h"
#include "ads/customAdBanner.h"
#include "ads/customAdInterstitial.h"
#include "runtime/core/clock.h"
#include "runtime/core/log.h"
#include "runtime/core/stage.h"
#include "runtime/services/xml_reader.h"
#include "runtime/time/scheduler.h"

// The clock and the silenced log are set up once and last for the whole run, while the stage,
// manager and ads are built anew for each input that parses.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static auto clock = std::make_shared<rt::ManualClock>();
    static bool quiet = [] {
        rt::setClock(clock);
        rt::setLogSink([](std::string_view) {});
        return true;
    }();
    (void)quiet;
    const rt::XmlParseResult parsed =
        rt::XmlDocument::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!parsed.ok()) return 0;

    auto stage = std::make_shared<rt::Stage>(720, 1280);
    // Taller in shape than the stage: at 1.5 times, 720 x 1280 covers 1080 x 1920 and leaves 240
    // rows over.
    stage->setFullScreenSize(1080, 2160);
    {
        ads::adManager manager;
        manager.xmlSite = "http://127.0.0.1:9/";
        manager.init(stage, "fuzz");
        manager.configurationLoaded(true, parsed.document);
        auto banner = std::make_shared<ads::customAdBanner>(stage, nullptr);
        // A raw pointer: the banner's handle, declared after the manager, is dropped before the
        // manager is destroyed.
        banner->myParent = &manager;
        banner->init(parsed.document);
        auto interstitial = std::make_shared<ads::customAdInterstitial>(stage, nullptr);
        interstitial->init(parsed.document, {}, {});
        for (int frame = 0; frame < 3; ++frame) {
            // Time moves only here, 3000 in all, so due tasks run without real waiting; the banner
            // is asked for at the bottom, top, then bottom.
            clock->advance(1000);
            rt::Scheduler::main().runDue();
            manager.showBanner(frame % 2 ? ads::adPosition::TOP : ads::adPosition::BOTTOM);
            manager.showInterstitial([] {});
            banner->showBanner(ads::adPosition::BOTTOM);
            interstitial->showInterstitial(nullptr, &manager);
            manager.hideBanner();
        }
        manager.release();
    }
    // The scheduler is shared by all inputs, so tasks left from this one must not run in the next.
    rt::Scheduler::main().reset();
    return 0;
}
