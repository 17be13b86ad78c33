/*
 * Turns the ticks of one rt::Timer into a countdown text and game events. Each tick updates the
 * remaining time, may dispatch the two level events, and ends by writing the text. The timer's
 * completion dispatches GAME_END and then resets the clock.
 */
#include "com/game/Clock.h"

#include <string>

#include "com/game/Config.h"
#include "com/screens/gameScreen.h"
#include "runtime/core/event.h"
#include "runtime/core/log.h"

namespace com::game {

using screens::gameScreen;

namespace {
constexpr int64_t kTickMs = 1000;
}

Clock::Clock(gameScreen& screen) : screen_(screen), nextStep_(Config::FLOWER_SPEED_INTERVAL) {}

Clock::~Clock() { stopClock(); }

void Clock::startClock() {
    // Starts at 60 so that the first tick gives 59 and, with 119 seconds remaining, the text
    // "01:59".
    secondsCounter_ = Config::SECONDS_IN_A_MINUTE;
    timer_ = std::make_unique<rt::Timer>(kTickMs, Config::AVAILABLE_TIME);
    timer_->addTickListener([this] { onTick(); });
    timer_->addCompleteListener([this] { onComplete(); });
    timer_->start();
}

void Clock::pauseClock() {
    if (timer_) timer_->stop();
}

void Clock::resumeClock() {
    if (timer_) timer_->start();
}

void Clock::stopClock() {
    if (!timer_) return;
    timer_->removeAllListeners();
    timer_->stop();
}

// startClock leaves nextStep_ alone, so this must run between two games or the next one would miss
// its level steps.
void Clock::resetClock() {
    stopClock();
    nextStep_ = Config::FLOWER_SPEED_INTERVAL;
}

void Clock::onTick() {
    const unsigned tick = timer_->currentCount();
    remaining_ = Config::AVAILABLE_TIME - tick;
    // Tick 120 is the end, not a step: a game has levels 0 to 3 only.
    if (tick == nextStep_ && tick < Config::AVAILABLE_TIME) {
        // Steps fall at ticks 30, 60 and 90. The mark moves on before the events go out, so a
        // listener already reads the next one.
        nextStep_ += Config::FLOWER_SPEED_INTERVAL;
        rt::Event speed(gameScreen::INCREASE_SPEED);
        dispatchEvent(speed);
        rt::Event spawn(gameScreen::INCREASE_SPAWN_TIME);
        dispatchEvent(spawn);
    }
    // Tick 60 shows "01:00" with the counter at 0; tick 61 wraps it to 59 and shows "00:59".
    secondsCounter_ = secondsCounter_ == 0 ? Config::SECONDS_IN_A_MINUTE - 1 : secondsCounter_ - 1;
    const unsigned minutes = remaining_ / Config::SECONDS_IN_A_MINUTE;
    std::string text = "0";
    text += std::to_string(minutes);
    text += secondsCounter_ < 10 ? ":0" : ":";
    text += std::to_string(secondsCounter_);
    screen_.TIME(text);
}

void Clock::onComplete() {
    rt::trace(TIME_ELAPSED_LINE);
    rt::Event end(gameScreen::GAME_END);
    dispatchEvent(end);
    resetClock();
}

}  // namespace com::game
