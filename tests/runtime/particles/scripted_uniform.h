#pragma once
// A uniform source that gives the listed numbers in turn (repeating), so a
// test can say exactly which random choice each draw makes.
#include <cstddef>
#include <memory>
#include <vector>

#include "runtime/particles/particle.h"

namespace particles_test {

inline rt::particles::Uniform scripted(std::vector<double> values) {
    auto state = std::make_shared<std::pair<std::vector<double>, size_t>>(std::move(values), 0);
    return [state] {
        auto& [list, next] = *state;
        double v = list[next % list.size()];
        ++next;
        return v;
    };
}

}  // namespace particles_test
