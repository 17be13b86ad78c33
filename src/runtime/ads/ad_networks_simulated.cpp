/*
 * Simulates the three networks with one pattern: a request schedules an answer through
 * `Deliveries`, and that answer later updates the network's state and reports to the subscriber. A
 * full-screen ad must be loaded before it can be shown, and showing it uses up the load. Closing
 * the page schedules the closing report; the interstitial-only and video networks then start their
 * next load themselves, while the banner network waits for another `preloadInterstitial`. The
 * networks hold the stage and, inside callbacks, themselves only weakly, so a late answer or tap
 * finds nothing to act on once they are gone.
 */
#include "runtime/ads/ad_networks_simulated.h"

#include <stdexcept>

#include "runtime/ads/ad_placeholder.h"
#include "runtime/core/log.h"

namespace rt::ads {

namespace {

constexpr double kBannerHeight = 100;  // stage units

// Delayed answers that go quiet once their network is gone.
class Deliveries {
public:
    explicit Deliveries(Scheduler& scheduler) : scheduler_(scheduler) {}
    ~Deliveries() { cancelAll(); }

    // The scheduled task holds the network weakly, so a waiting answer does not prolong its life.
    // `fn` receives the live network as a reference, which spares every caller its own lock and
    // check.
    template <class Self>
    TaskId after(int64_t delayMs, const std::shared_ptr<Self>& self, std::function<void(Self&)> fn) {
        std::weak_ptr<Self> weak = self;
        TaskId id = scheduler_.setTimeout(delayMs, [weak, fn = std::move(fn)] {
            if (auto alive = weak.lock()) fn(*alive);
        });
        // Ids of answers that have already run are dropped here, on each new request, so the list
        // does not grow with every ad of a long run.
        std::erase_if(ids_, [this](TaskId old) { return !scheduler_.pending(old); });
        ids_.push_back(id);
        return id;
    }
    // Takes the caller's id by reference and zeroes it, so the field reads as "nothing pending"
    // afterwards.
    void cancel(TaskId& id) {
        scheduler_.cancel(id);
        id = 0;
    }
    void cancelAll() {
        for (TaskId id : ids_) scheduler_.cancel(id);
        ids_.clear();
    }

private:
    // Held by reference and used by the destructor, so the scheduler must outlive every network
    // built on it.
    Scheduler& scheduler_;
    std::vector<TaskId> ids_;
};

// Subscribers may leave callbacks unset, and before `subscribe` all of them are empty; calling an
// empty `std::function` would throw.
template <class F, class... Args>
void report(const F& fn, Args&&... args) {
    if (fn) fn(std::forward<Args>(args)...);
}

class SimulatedBannerNetwork final : public BannerAdNetwork,
                                     public std::enable_shared_from_this<SimulatedBannerNetwork> {
public:
    SimulatedBannerNetwork(std::weak_ptr<Stage> stage, SimulatedAdBehaviour behaviour, Scheduler& scheduler)
        : stage_(std::move(stage)), behaviour_(behaviour), deliveries_(scheduler) {}
    // The strip is a child of the stage, so it has to be taken off explicitly or it could stay on
    // screen after its network.
    ~SimulatedBannerNetwork() override { removeBanner(); }

    void start(const std::string& unitId) override { trace("simulated ad network: started with unit " + unitId); }
    void setChildDirected(bool) override {}
    std::vector<std::string> testDeviceIds() const override { return {"SIMULATED-TEST-DEVICE"}; }
    void enableTestDevices(const std::vector<std::string>&) override {}
    void subscribe(Reports reports) override { reports_ = std::move(reports); }

    // A new request replaces a pending one: the wait starts again and only the last call is
    // answered. An interstitial that is already loaded stays ready meanwhile, even if the new load
    // does not fill.
    void preloadInterstitial(const std::string&) override {
        deliveries_.cancel(preload_);
        preload_ = deliveries_.after<SimulatedBannerNetwork>(behaviour_.delayMs, shared_from_this(), [](auto& self) {
            self.preload_ = 0;
            if (!self.behaviour_.fills) return report(self.reports_.failed, true, std::string("No fill"));
            // Set before the report, so a `received` handler can call `showInterstitial` at once.
            self.interstitialReady_ = true;
            auto stage = self.stage_.lock();
            Rectangle area = stage ? visibleStageArea(*stage) : Rectangle{};
            report(self.reports_.received, true, AdSize{area.width, area.height});
        });
    }
    bool interstitialReady() const override { return interstitialReady_; }
    // Without a loaded ad or a stage this returns silently, with no report; callers check
    // `interstitialReady` first.
    void showInterstitial() override {
        auto stage = stage_.lock();
        if (!interstitialReady_ || !stage) return;
        interstitialReady_ = false;
        std::weak_ptr<SimulatedBannerNetwork> weak = shared_from_this();
        showFullScreenPlaceholder(*stage, "SIMULATED AD\nfull-screen test ad\n\ntap to close", [weak] {
            // The tap handler only schedules `dismissed`; the zero delay keeps the report out of
            // the click event itself.
            if (auto self = weak.lock())
                self->deliveries_.after<SimulatedBannerNetwork>(0, self, [](auto& s) { report(s.reports_.dismissed); });
        });
        deliveries_.after<SimulatedBannerNetwork>(0, shared_from_this(),
                                                  [](auto& self) { report(self.reports_.presented); });
    }

    void showBanner(BannerAlign align) override {
        // Set at the request, not at the answer, so `setBannerVisible` is already allowed while
        // the banner is loading.
        bannerRequested_ = true;
        deliveries_.after<SimulatedBannerNetwork>(behaviour_.delayMs, shared_from_this(), [align](auto& self) {
            auto stage = self.stage_.lock();
            if (!self.behaviour_.fills || !stage) return report(self.reports_.failed, false, std::string("No fill"));
            // The old strip goes only once a new one is certain; a load that does not fill leaves
            // the current banner in place.
            self.removeBanner();
            self.banner_ = makeBannerPlaceholder(*stage, kBannerHeight, "SIMULATED AD  test banner");
            Rectangle area = visibleStageArea(*stage);
            // The placeholder comes with only its x set. With a visible area from y -50 to 1050, a
            // top banner lands at -50 and a bottom one at 950.
            self.banner_->setY(align == BannerAlign::Top ? area.y : area.bottom() - kBannerHeight);
            self.banner_->setVisible(self.bannerVisible_);
            stage->addChild(self.banner_);
            report(self.reports_.received, false, AdSize{area.width, kBannerHeight});
        });
    }
    // The choice is remembered even when no strip exists yet, and `showBanner` applies it to each
    // strip it creates. After a failed load the call therefore does not throw, because the request
    // still counts.
    void setBannerVisible(bool visible) override {
        if (!bannerRequested_) throw std::runtime_error("no banner has been requested");
        bannerVisible_ = visible;
        if (banner_) banner_->setVisible(visible);
    }

private:
    void removeBanner() {
        if (banner_ && banner_->parent()) banner_->parent()->removeChild(banner_.get());
        banner_.reset();
    }

    std::weak_ptr<Stage> stage_;
    SimulatedAdBehaviour behaviour_;
    Deliveries deliveries_;
    Reports reports_;
    TaskId preload_ = 0;
    bool interstitialReady_ = false;
    bool bannerRequested_ = false;
    bool bannerVisible_ = true;
    std::shared_ptr<Sprite> banner_;
};

class SimulatedInterstitialNetwork final : public InterstitialAdNetwork,
                                           public std::enable_shared_from_this<SimulatedInterstitialNetwork> {
public:
    SimulatedInterstitialNetwork(std::weak_ptr<Stage> stage, SimulatedAdBehaviour behaviour, Scheduler& scheduler)
        : stage_(std::move(stage)), behaviour_(behaviour), deliveries_(scheduler) {}

    void setPublisherKey(const std::string&) override {}
    void setTestMode(bool) override {}
    void subscribe(Reports reports) override { reports_ = std::move(reports); }
    // Unlike `preloadInterstitial`, a call during a pending load is ignored and does not restart
    // the wait. A load that does not fill ends without a report, but clears `caching_` so that a
    // later call can try again.
    void cacheAds() override {
        if (caching_) return;
        caching_ =
            deliveries_.after<SimulatedInterstitialNetwork>(behaviour_.delayMs, shared_from_this(), [](auto& self) {
                self.caching_ = 0;
                if (!self.behaviour_.fills) return;
                self.ready_ = true;
                report(self.reports_.cached);
            });
    }
    bool readyToShowAd() const override { return ready_; }
    // Here a show that cannot happen is answered, with `failedToShow`, and starts no new load.
    void showAd() override {
        auto stage = stage_.lock();
        if (!ready_ || !stage) {
            deliveries_.after<SimulatedInterstitialNetwork>(0, shared_from_this(),
                                                            [](auto& self) { report(self.reports_.failedToShow); });
            return;
        }
        ready_ = false;
        std::weak_ptr<SimulatedInterstitialNetwork> weak = shared_from_this();
        showFullScreenPlaceholder(*stage, "SIMULATED AD\ninterstitial test ad\n\ntap to close", [weak] {
            auto self = weak.lock();
            if (!self) return;
            self->deliveries_.after<SimulatedInterstitialNetwork>(0, self, [](auto& s) { report(s.reports_.hidden); });
            self->cacheAds();
        });
        deliveries_.after<SimulatedInterstitialNetwork>(0, shared_from_this(),
                                                        [](auto& self) { report(self.reports_.shown); });
    }

private:
    std::weak_ptr<Stage> stage_;
    SimulatedAdBehaviour behaviour_;
    Deliveries deliveries_;
    Reports reports_;
    TaskId caching_ = 0;
    bool ready_ = false;
};

class SimulatedVideoNetwork final : public VideoAdNetwork, public std::enable_shared_from_this<SimulatedVideoNetwork> {
public:
    SimulatedVideoNetwork(std::weak_ptr<Stage> stage, SimulatedAdBehaviour behaviour, bool isSupported,
                          Scheduler& scheduler)
        : stage_(std::move(stage)), behaviour_(behaviour), supported_(isSupported), deliveries_(scheduler) {}

    bool supported() const override { return supported_; }
    void subscribe(StatusReport report) override { report_ = std::move(report); }
    // Starts the first load. An unsupported network never loads, so it stays unavailable and
    // `playVideo` answers "AdFinished|not shown".
    void configure(const std::string&, const std::string&, const std::string&) override {
        if (supported_) loadVideo();
    }
    bool videoAvailable() const override { return available_; }
    // A played video reports "AdStarted", then "AdFinished|shown" after the tap, and `delayMs`
    // after that tap the availability of the next one. The drop to unavailable at the start is
    // visible only through `videoAvailable`.
    void playVideo() override {
        auto stage = stage_.lock();
        if (!available_ || !stage) return status("AdFinished|not shown");
        available_ = false;
        status("AdStarted");
        std::weak_ptr<SimulatedVideoNetwork> weak = shared_from_this();
        showFullScreenPlaceholder(*stage, "SIMULATED AD\nvideo test ad\n\ntap to close", [weak] {
            if (auto self = weak.lock()) {
                self->status("AdFinished|shown");
                self->loadVideo();
            }
        });
    }

private:
    void loadVideo() {
        deliveries_.after<SimulatedVideoNetwork>(behaviour_.delayMs, shared_from_this(), [](auto& self) {
            self.available_ = self.behaviour_.fills;
            report(self.report_, std::string("AdAvailabilityChange|") + (self.available_ ? "true" : "false"));
        });
    }
    // The code is taken by value and moved into the task, because it is reported after the caller
    // has returned.
    void status(std::string code) {
        deliveries_.after<SimulatedVideoNetwork>(0, shared_from_this(),
                                                 [code = std::move(code)](auto& self) { report(self.report_, code); });
    }

    std::weak_ptr<Stage> stage_;
    SimulatedAdBehaviour behaviour_;
    bool supported_;
    Deliveries deliveries_;
    StatusReport report_;
    bool available_ = false;
};

}  // namespace

AdNetworks makeSimulatedAdNetworks(const std::weak_ptr<Stage>& stage, const SimulatedAdConfig& config,
                                   Scheduler& scheduler) {
    // The networks must be owned by `shared_ptr`, since their requests call `shared_from_this`.
    return {std::make_shared<SimulatedBannerNetwork>(stage, config.banner, scheduler),
            std::make_shared<SimulatedInterstitialNetwork>(stage, config.interstitial, scheduler),
            std::make_shared<SimulatedVideoNetwork>(stage, config.video, config.videoSupported, scheduler)};
}

}  // namespace rt::ads
