#include "runtime/services/random.h"

namespace rt {

void Random::reseed(uint64_t seed) {
    engine_.seed(seed);
    seed_ = seed;
}

double Random::uniform() {
    // The top 53 bits give every double in [0, 1) on a 2^-53 grid, never 1.
    return double(engine_() >> 11) * 0x1.0p-53;
}

int64_t Random::integer(int64_t low, int64_t high) {
    if (high <= low) return low;
    return std::uniform_int_distribution<int64_t>(low, high)(engine_);
}

Random& random() {
    static Random source{std::random_device{}()};
    return source;
}

void seedRandom(uint64_t seed) { random().reseed(seed); }

}  // namespace rt
