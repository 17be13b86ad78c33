#pragma once
// The one random source of a run. Seeded from --seed for reproducible runs,
// otherwise from the system.
#include <cstdint>
#include <random>

namespace rt {

class Random {
public:
    explicit Random(uint64_t seed) : engine_(seed), seed_(seed) {}

    void reseed(uint64_t seed);
    uint64_t seed() const { return seed_; }
    // In [0, 1), never 1.
    double uniform();
    // Uniform in [low, high], both included; low when high < low.
    int64_t integer(int64_t low, int64_t high);

private:
    std::mt19937_64 engine_;
    uint64_t seed_;
};

Random& random();
void seedRandom(uint64_t seed);

}  // namespace rt
