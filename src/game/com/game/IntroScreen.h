#pragma once
// The flower catcher's intro panel: a looping how-to-play clip whose basket
// shows the selected bride, and the play button that starts the first game.
#include <memory>
#include <string>

#include "com/game/Panel.h"

namespace com::game {

class IntroScreen : public Panel {
public:
    static constexpr const char* SYMBOL = "IntroScreenAsset";
    // The tutorial's frame that shows the selected bride's basket.
    static constexpr const char* BRIDE_HOOK = "bride";

    explicit IntroScreen(screens::gameScreen& screen);
    std::string className() const override { return "IntroScreen"; }

    void destroy() override;

    std::shared_ptr<rt::MovieClip> tutorial() const { return getChildByNameAs<rt::MovieClip>("tutorial"); }

private:
    void onAddedToStage(rt::Event& event);
    void onPlay(rt::MouseEvent& event);
};

}  // namespace com::game
