#pragma once
// The in-game controller of the flower catcher: owns the flower spawner and
// the game clock, starts, pauses, resumes, resets and ends a game, and is the
// layer in which the points balloons rise (it takes no taps).
#include <memory>
#include <string>

#include "com/game/Panel.h"

namespace com::game {

class Clock;
class FlowerGenerator;

class InGameScreen : public Panel {
public:
    static constexpr const char* SYMBOL = "InGameScreenAsset";

    explicit InGameScreen(screens::gameScreen& screen);
    ~InGameScreen() override;
    std::string className() const override { return "InGameScreen"; }

    void startGame();
    void pauseGame();
    void resumeGame();
    void resetGame();
    void destroy() override;

    FlowerGenerator& generator() { return *generator_; }
    Clock& clock() { return *clock_; }

private:
    void onIncreaseSpeed(rt::Event& event);
    void onIncreaseSpawnTime(rt::Event& event);
    void onGameEnd(rt::Event& event);
    void stopListening();

    std::unique_ptr<FlowerGenerator> generator_;
    std::shared_ptr<Clock> clock_;
};

}  // namespace com::game
