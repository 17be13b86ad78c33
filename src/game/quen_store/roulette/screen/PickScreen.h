#pragma once
// The roulette's pick screen: the flow's background with the boxes above it.
// With picking on, one finger on a box opens it; the box reports itself in
// its animation and the reward screen follows. It fades out when it leaves.
#include <memory>
#include <string>

#include "dorv/wit/GameScreen.h"
#include "runtime/core/event.h"

namespace quen_store::roulette {
class RouletteManager;
class RouletteMovieClip;
}  // namespace quen_store::roulette

namespace quen_store::roulette::screen {

class PickScreen : public dorv::wit::GameScreen {
public:
    static constexpr int64_t FADE_MS = 1000;

    using GameScreen::GameScreen;

    void onLoad(const Param& param) override;
    void onLoadFinish() override;
    void onUnload(const Param& param) override;
    void enablePicking();
    void showPrize(RouletteMovieClip& box);

    const std::shared_ptr<dorv::force::CoreMovieClip>& prizeLayer() const { return prizeLayer_; }

private:
    void onPick(rt::MouseEvent& event);

    RouletteManager* flow_ = nullptr;
    std::shared_ptr<dorv::force::CoreMovieClip> prizeLayer_;
};

// The screen's fade to nothing over FADE_MS, which holds its switch until it ends.
void fadeOut(dorv::wit::GameScreen& screen);

}  // namespace quen_store::roulette::screen
