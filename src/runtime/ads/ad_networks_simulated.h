#pragma once
// Stand-ins for the three ad networks. Each fills or fails after a set delay,
// as its behaviour says; a banner is a plain labelled strip across the top or
// bottom of the screen, a full-screen ad a labelled page over the whole screen
// that a tap closes. Nothing is fetched.
#include <cstdint>
#include <memory>

#include "runtime/ads/ad_networks.h"
#include "runtime/core/stage.h"
#include "runtime/time/scheduler.h"

namespace rt::ads {

struct SimulatedAdBehaviour {
    bool fills = true;       // false: every load fails
    int64_t delayMs = 1000;  // from a load request to its answer
};

struct SimulatedAdConfig {
    SimulatedAdBehaviour banner;        // the banner-and-interstitial network
    SimulatedAdBehaviour interstitial;  // the interstitial-only network
    SimulatedAdBehaviour video;
    bool videoSupported = true;
};

// Instance names of the placeholders on the stage.
inline constexpr const char* kSimulatedBannerName = "simulatedBannerAd";
inline constexpr const char* kSimulatedFullScreenName = "simulatedFullScreenAd";

AdNetworks makeSimulatedAdNetworks(const std::weak_ptr<Stage>& stage, const SimulatedAdConfig& config,
                                   Scheduler& scheduler = Scheduler::main());

}  // namespace rt::ads
