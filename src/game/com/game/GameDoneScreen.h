#pragma once
// The panel at the end of a game: the final score, play again, leave.
#include <string>

#include "com/game/Panel.h"

namespace com::game {

class GameDoneScreen : public Panel {
public:
    static constexpr const char* SYMBOL = "GameDoneScreenAsset";

    explicit GameDoneScreen(screens::gameScreen& screen);
    std::string className() const override { return "GameDoneScreen"; }

    void destroy() override;

private:
    void onAddedToStage(rt::Event& event);
    void onReplay(rt::MouseEvent& event);
};

}  // namespace com::game
