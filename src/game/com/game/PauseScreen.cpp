/*
 * On its first arrival on the stage the panel fills in the score and sound frame and hooks up its
 * four buttons; taps then become state switches on the screen.
 */
#include "com/game/PauseScreen.h"

#include "com/screens/gameScreen.h"
#include "com/sounds/SoundSwitch.h"
#include "runtime/core/log.h"

namespace com::game {

using screens::gameScreen;

PauseScreen::PauseScreen(gameScreen& screen) : Panel(screen) {
    addEventListener(rt::Event::ADDED_TO_STAGE, this, &PauseScreen::onAddedToStage);
}

void PauseScreen::onAddedToStage(rt::Event&) {
    // Without this a second arrival would register the taps again.
    removeEventListener(rt::Event::ADDED_TO_STAGE, this, &PauseScreen::onAddedToStage);
    showScore();
    showSound();
    onTap("resume_btn", &PauseScreen::onResume);
    onTap("restart_btn", &PauseScreen::onRestart);
    // The inherited onBack makes onTap deduce Panel as its class, where the other three give
    // PauseScreen.
    onTap("back_btn", &PauseScreen::onBack);
    onTap("sound_btn", &PauseScreen::onSound);
}

void PauseScreen::onResume(rt::MouseEvent& event) {
    event.stopPropagation();
    screen_.switchState(gameScreen::SUB_GAME_RESUMED);
}

void PauseScreen::onRestart(rt::MouseEvent& event) {
    event.stopPropagation();
    screen_.switchState(gameScreen::SUB_GAME_RESTARTED);
}

void PauseScreen::onSound(rt::MouseEvent&) {
    sounds::SoundSwitch::toggle();
    // The frame is read back from SoundSwitch instead of flipped, so button and switch stay in
    // step.
    showSound();
}

void PauseScreen::showSound() {
    if (auto button = getChildByNameAs<rt::MovieClip>("sound_btn"))
        button->gotoAndStop(sounds::SoundSwitch::isOn() ? 1 : 2);
}

void PauseScreen::destroy() {
    rt::trace("PauseScreen destroyed !");
    stopTaps();
}

}  // namespace com::game
