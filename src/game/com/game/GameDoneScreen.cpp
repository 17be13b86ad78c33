/*
 * Fills in the score and arms the replay and back buttons when the panel reaches the stage.
 */
#include "com/game/GameDoneScreen.h"

#include "com/screens/gameScreen.h"
#include "runtime/core/log.h"

namespace com::game {

using screens::gameScreen;

GameDoneScreen::GameDoneScreen(gameScreen& screen) : Panel(screen) {
    addEventListener(rt::Event::ADDED_TO_STAGE, this, &GameDoneScreen::onAddedToStage);
}

void GameDoneScreen::onAddedToStage(rt::Event&) {
    // Runs once, so adding the panel again doesn't arm the buttons twice.
    removeEventListener(rt::Event::ADDED_TO_STAGE, this, &GameDoneScreen::onAddedToStage);
    showScore();
    onTap("replay_btn", &GameDoneScreen::onReplay);
    onTap("back_btn", &GameDoneScreen::onBack);
}

void GameDoneScreen::onReplay(rt::MouseEvent& event) {
    // Keeps the tap from travelling on to the panel's parents.
    event.stopPropagation();
    screen_.switchState(gameScreen::SUB_GAME_RESTARTED);
}

void GameDoneScreen::destroy() {
    rt::trace("GameDoneScreen destroyed !");
    stopTaps();
}

}  // namespace com::game
