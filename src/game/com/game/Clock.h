#pragma once
// The game clock: counts a game of 120 seconds down, once a second, writes
// the remaining time to the screen, signals a level step every 30 seconds and
// the end of the game.
#include <memory>

#include "runtime/core/event_dispatcher.h"
#include "runtime/time/timer.h"

namespace com::screens {
class gameScreen;
}

namespace com::game {

class Clock : public rt::EventDispatcher {
public:
    static constexpr const char* TIME_ELAPSED_LINE = "Total available time elapsed !";

    explicit Clock(screens::gameScreen& screen);
    ~Clock() override;

    // A new timer of 120 ticks of 1000 ms, started.
    void startClock();
    // Keeps the ticks so far; resuming waits a full second for the next one.
    void pauseClock();
    void resumeClock();
    void stopClock();
    void resetClock();

    // Ticks of the current game so far (0 before the first start).
    unsigned ticks() const { return timer_ ? timer_->currentCount() : 0; }
    unsigned remainingSeconds() const { return remaining_; }
    unsigned nextStepMark() const { return nextStep_; }

private:
    void onTick();
    void onComplete();

    screens::gameScreen& screen_;
    std::unique_ptr<rt::Timer> timer_;
    unsigned secondsCounter_ = 0;
    unsigned remaining_ = 0;
    unsigned nextStep_;
};

}  // namespace com::game
