/*
 * Keeps one set of flowers and a repeating timer whose ticks pick a flower at random and send it
 * falling if it is at rest. A flower's moving flag is the shared record of what is on the field:
 * spawning, resuming, resetting and speed steps all consult it. Speed and spawn delay have
 * separate levels, each indexing its own table in Config.
 */
#include "com/game/FlowerGenerator.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "com/game/Config.h"
#include "com/game/Flower.h"
#include "com/screens/gameScreen.h"
#include "com/utils/Assets.h"
#include "runtime/core/log.h"
#include "runtime/core/number_text.h"
#include "runtime/services/random.h"

namespace com::game {

namespace {
// The last level holds: the clock signals three steps a game at most.
template <class Table>
auto atLevel(const Table& table, unsigned level) {
    // Level 5 in a table of four reads entry 3, giving a bonus of 8 or a delay of 400 ms.
    return table[std::min<size_t>(level, table.size() - 1)];
}
}  // namespace

FlowerGenerator::FlowerGenerator(screens::gameScreen& screen, InGameScreen& inGame) : screen_(screen), inGame_(inGame) {
    buildFlowers();
}

// Flowers still on the screen go with their generator: they hold it and its controller.
FlowerGenerator::~FlowerGenerator() {
    stopGenerator();
    for (const auto& flower : flowers_) {
        flower->stopMoving();
        if (flower->moving()) flower->killFlower();
    }
}

// Callers take falling flowers off the layer first, since the layer would go on holding and
// showing one that is merely dropped from the list. Entry i shows frame i + 1, and new flowers
// carry the level 0 bonus.
void FlowerGenerator::buildFlowers() {
    flowers_.clear();
    flowers_.reserve(Config::TOTAL_FLOWERS);
    for (unsigned i = 0; i < Config::TOTAL_FLOWERS; ++i)
        flowers_.push_back(utils::Assets::make<Flower>(Flower::SYMBOL, screen_, inGame_, i + 1,
                                                       Config::FLOWER_POINT_VALUES[i], Config::FLOWER_SPEED_VALUES[i],
                                                       Config::FLOWER_SPEED_INCREASE_VALUES[0]));
}

void FlowerGenerator::startGenerator() {
    delay_ = Config::FLOWER_SPAWN_TIME_INCREASE_VALUES[spawnLevel_];
    timer_ = std::make_unique<rt::Timer>(delay_);
    timer_->addTickListener([this] { spawn(); });
    timer_->start();
    rt::trace(STARTED_LINE + std::to_string(delay_));
}

void FlowerGenerator::pauseGenerator() {
    if (timer_) timer_->stop();
    for (const auto& flower : flowers_) flower->stopMoving();
}

void FlowerGenerator::resumeGenerator() {
    if (timer_) timer_->start();
    // Pausing stopped the frame steps but left the moving flag, which tells frozen flowers from
    // resting ones here.
    for (const auto& flower : flowers_)
        if (flower->moving()) flower->startMoving();
}

// The timer object stays but loses its listener, so starting it again would spawn nothing;
// startGenerator builds a new one.
void FlowerGenerator::stopGenerator() {
    if (!timer_) return;
    timer_->removeAllListeners();
    timer_->stop();
}

void FlowerGenerator::resetGenerator() {
    stopGenerator();
    for (const auto& flower : flowers_) {
        if (!flower->moving()) continue;
        flower->stopMoving();
        flower->killFlower();
    }
    buildFlowers();
    speedLevel_ = 0;
    spawnLevel_ = 0;
}

void FlowerGenerator::increaseFlowerSpeed() {
    ++speedLevel_;
    const double bonus = atLevel(Config::FLOWER_SPEED_INCREASE_VALUES, speedLevel_);
    // The table holds totals, not increments, so a flower that was in the air at level 1 and rests
    // at level 2 goes straight to a bonus of 6. One in the air now waits for a later step.
    for (const auto& flower : flowers_)
        if (!flower->moving()) flower->setVy(bonus);
    rt::trace(SPEED_LINE + rt::numberText(bonus));
}

void FlowerGenerator::decreaseFlowerSpawnTime() {
    ++spawnLevel_;
    delay_ = atLevel(Config::FLOWER_SPAWN_TIME_INCREASE_VALUES, spawnLevel_);
    if (timer_) timer_->setDelay(delay_);
    rt::trace(SPAWN_LINE + std::to_string(delay_));
}

void FlowerGenerator::spawn() {
    const auto& layer = screen_.flowerContainer();
    const int falling = layer ? layer->numChildren() : 0;
    if (unsigned(falling) < Config::MAX_FLOWERS_ALLOWED) {
        // A draw of 0.5 gives 10.5, so index 10, which is kind 11.
        const auto index = size_t(std::floor(rt::random().uniform() * Config::TOTAL_FLOWERS));
        // A pick that is already falling spawns nothing: there is no second pick.
        if (const auto& flower = flowers_[index]; !flower->moving()) {
            flower->addFlower();
            flower->startMoving();
        }
    }
    rt::trace(COUNT_LINE + std::to_string(layer ? layer->numChildren() : 0));
}

}  // namespace com::game
