#pragma once
// The roulette's reward screen: the flow's second background with the prize
// in the reward popup. When it has come in the popup grows in, the prize is
// stored and announced, and the next finger-up anywhere closes the roulette.
#include <memory>
#include <string>

#include "dorv/wit/GameScreen.h"
#include "runtime/core/event.h"

namespace quen_store::roulette {
class RouletteManager;
}

namespace quen_store::roulette::screen {

class RewardPopup;

class RewardScreen : public dorv::wit::GameScreen {
public:
    static constexpr uint32_t POPUP_SHOW_MS = 400;

    struct Parameters {
        RouletteManager* flow;
        unsigned box;
    };

    using GameScreen::GameScreen;
    ~RewardScreen() override;

    void onPreload(const Param& param) override;
    void onLoadFinish() override;
    void onUnload(const Param& param) override;

    const std::shared_ptr<RewardPopup>& popup() const { return popup_; }

private:
    void onStageUp(rt::Event&);
    void stopListeningToStage();

    RouletteManager* flow_ = nullptr;
    std::shared_ptr<RewardPopup> popup_;
    std::weak_ptr<rt::EventDispatcher> stage_;
};

}  // namespace quen_store::roulette::screen
