#pragma once
// The panel over a paused game: the score so far, resume, restart, leave, and
// the sound switch (frame 1 sound on, frame 2 off).
#include <memory>
#include <string>

#include "com/game/Panel.h"

namespace com::game {

class PauseScreen : public Panel {
public:
    static constexpr const char* SYMBOL = "PauseScreenAsset";

    explicit PauseScreen(screens::gameScreen& screen);
    std::string className() const override { return "PauseScreen"; }

    void destroy() override;

private:
    void onAddedToStage(rt::Event& event);
    void onResume(rt::MouseEvent& event);
    void onRestart(rt::MouseEvent& event);
    void onSound(rt::MouseEvent& event);
    void showSound();
};

}  // namespace com::game
