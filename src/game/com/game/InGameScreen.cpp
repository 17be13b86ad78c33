/*
 * Ties spawner, clock and basket together so that they start, freeze and continue as one. The
 * clock's events drive the difficulty steps and the end of the game, while state changes are
 * passed on to the game screen. A reset stops the spawner, so startGame has to follow it for
 * flowers to fall again.
 */
#include "com/game/InGameScreen.h"

#include "com/game/Basket.h"
#include "com/game/Clock.h"
#include "com/game/FlowerGenerator.h"
#include "com/screens/gameScreen.h"
#include "runtime/core/log.h"

namespace com::game {

using screens::gameScreen;

// The generator builds its flowers while this object is still under construction; they merely
// store the reference then.
InGameScreen::InGameScreen(gameScreen& screen)
    : Panel(screen),
      generator_(std::make_unique<FlowerGenerator>(screen, *this)),
      clock_(std::make_shared<Clock>(screen)) {
    // Balloons rise over the basket without taking its finger.
    setMouseEnabled(false);
    setMouseChildren(false);
    clock_->addEventListener(gameScreen::INCREASE_SPEED, this, &InGameScreen::onIncreaseSpeed);
    clock_->addEventListener(gameScreen::INCREASE_SPAWN_TIME, this, &InGameScreen::onIncreaseSpawnTime);
    clock_->addEventListener(gameScreen::GAME_END, this, &InGameScreen::onGameEnd);
}

InGameScreen::~InGameScreen() { stopListening(); }

void InGameScreen::startGame() {
    generator_->startGenerator();
    clock_->startClock();
    if (const auto& basket = screen_.basket()) basket->enable();
}

void InGameScreen::pauseGame() {
    rt::trace("Game paused !");
    // Everything is frozen before the state switch, so the new state begins over a still game.
    generator_->pauseGenerator();
    clock_->pauseClock();
    if (const auto& basket = screen_.basket()) basket->disable();
    screen_.switchState(gameScreen::SUB_GAME_PAUSED);
}

void InGameScreen::resumeGame() {
    rt::trace("Game resumed !");
    generator_->resumeGenerator();
    clock_->resumeClock();
    if (const auto& basket = screen_.basket()) basket->enable();
}

void InGameScreen::resetGame() {
    rt::trace("Game reseted !");
    generator_->resetGenerator();
    clock_->resetClock();
}

void InGameScreen::onIncreaseSpeed(rt::Event&) {
    rt::trace("Flower speed increased !");
    generator_->increaseFlowerSpeed();
}

void InGameScreen::onIncreaseSpawnTime(rt::Event&) {
    rt::trace("Spawn time decreased !");
    generator_->decreaseFlowerSpawnTime();
}

// Pausing the spawner, not stopping it, leaves the flowers in view where they were; resetGame
// clears them later.
void InGameScreen::onGameEnd(rt::Event&) {
    generator_->pauseGenerator();
    clock_->pauseClock();
    if (const auto& basket = screen_.basket()) basket->disable();
    screen_.switchState(gameScreen::SUB_GAME_END);
}

void InGameScreen::destroy() {
    rt::trace("InGameScreen destroyed !");
    stopListening();
}

// Called from both destroy() and the destructor; the second call finds nothing left to remove.
void InGameScreen::stopListening() { clock_->removeListenersOf(this); }

}  // namespace com::game
