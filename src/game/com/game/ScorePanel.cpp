/*
 * Once on the stage the strip listens to its pause button and turns a tap into its own event; the
 * resets only rewrite the texts.
 */
#include "com/game/ScorePanel.h"

#include "com/screens/gameScreen.h"

namespace com::game {

ScorePanel::ScorePanel() {
    setX(0);
    setY(PANEL_Y);
    addEventListener(rt::Event::ADDED_TO_STAGE, this, &ScorePanel::onAddedToStage);
}

void ScorePanel::onAddedToStage(rt::Event&) {
    removeEventListener(rt::Event::ADDED_TO_STAGE, this, &ScorePanel::onAddedToStage);
    if (auto pause = getChildByName("pauseBtn"))
        pause->addEventListener(rt::MouseEvent::CLICK, this, &ScorePanel::onPauseTap);
}

void ScorePanel::onPauseTap(rt::MouseEvent& event) {
    event.stopPropagation();
    // Sent from the panel itself, so whoever wants the pause listens on the panel, not on the
    // button.
    rt::Event paused(screens::gameScreen::GAME_PAUSED);
    dispatchEvent(paused);
}

void ScorePanel::resetScore() {
    if (auto text = scoreText()) text->setText("0");
}

void ScorePanel::resetTime() {
    if (auto text = timeText()) text->setText(START_TIME);
}

}  // namespace com::game
