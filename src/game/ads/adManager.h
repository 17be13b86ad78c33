#pragma once
// The ad layer's interface as the game calls it. Until the ad layer itself
// is built this stands in for it: nothing is fetched and nothing is shown,
// which is also what the game sees of it, since it never asks for an ad.
#include <functional>
#include <memory>
#include <string>

namespace rt {
class Stage;
}

namespace ads {

class adManager {
public:
    using Callback = std::function<void()>;

    void init(std::shared_ptr<rt::Stage> stage, const std::string& gameId, Callback bannerReady = {},
              Callback interstitialReady = {});
    void showBanner(const std::string& position = "top");
    // Never fails, in any state.
    void hideBanner() {}
    // Nothing can be shown: the completion runs at once.
    void showInterstitial(const Callback& onComplete = {});

    bool initialised() const { return initialised_; }

private:
    bool initialised_ = false;
};

}  // namespace ads
