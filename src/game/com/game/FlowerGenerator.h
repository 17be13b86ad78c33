#pragma once
// Owns the 21 flowers of a game (one per kind, reused for every fall) and the
// spawn timer that, at each tick, may start one of them falling; steps the
// flowers' speed bonus and the spawn delay up a level at a time.
#include <memory>
#include <vector>

#include "runtime/time/timer.h"

namespace com::screens {
class gameScreen;
}

namespace com::game {

class Flower;
class InGameScreen;

class FlowerGenerator {
public:
    static constexpr const char* STARTED_LINE = "Flower generator started with flower spawn delay: ";
    static constexpr const char* SPEED_LINE = "Current flower speed increase value: ";
    static constexpr const char* SPAWN_LINE = "Current flower spawn time value: ";
    static constexpr const char* COUNT_LINE = "Flowers on screen: ";

    FlowerGenerator(screens::gameScreen& screen, InGameScreen& inGame);
    ~FlowerGenerator();
    FlowerGenerator(const FlowerGenerator&) = delete;
    FlowerGenerator& operator=(const FlowerGenerator&) = delete;

    void startGenerator();
    // Freezes falling flowers where they are; their `moving` stays set.
    void pauseGenerator();
    // A fresh full spawn interval; frozen flowers fall on.
    void resumeGenerator();
    void stopGenerator();
    // Takes every falling or frozen flower off and builds a fresh set; levels back to 0.
    void resetGenerator();
    // Flowers at rest take the next level's bonus; falling ones keep theirs.
    void increaseFlowerSpeed();
    // The running timer takes the next level's delay at once.
    void decreaseFlowerSpawnTime();
    // One tick of the spawn timer.
    void spawn();

    const std::vector<std::shared_ptr<Flower>>& flowers() const { return flowers_; }
    unsigned delay() const { return delay_; }
    unsigned speedLevel() const { return speedLevel_; }
    unsigned spawnLevel() const { return spawnLevel_; }
    bool running() const { return timer_ && timer_->running(); }

private:
    void buildFlowers();

    screens::gameScreen& screen_;
    InGameScreen& inGame_;
    std::vector<std::shared_ptr<Flower>> flowers_;
    std::unique_ptr<rt::Timer> timer_;
    unsigned delay_ = 0;
    unsigned speedLevel_ = 0;
    unsigned spawnLevel_ = 0;
};

}  // namespace com::game
