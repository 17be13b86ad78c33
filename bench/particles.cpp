// One frame with three star bursts running at full rate on the shipped art:
// births (library sprites made and placed), every particle's actions, deaths
// and the sprites following their particles. Target: under 0.2 ms.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "com/particleEffect/StarOn.h"
#include "com/utils/Assets.h"
#include "game/ShippedArt.h"
#include "runtime/core/event.h"
#include "runtime/core/event_dispatcher.h"
#include "runtime/core/stage.h"
#include "runtime/services/random.h"

namespace {

void BM_FrameWithThreeBursts(benchmark::State& state) {
    com::utils::Assets::use(&shippedArt());
    rt::seedRandom(7);
    auto stage = std::make_shared<rt::Stage>();
    std::vector<std::shared_ptr<com::particleEffect::StarOn>> bursts;
    for (int i = 0; i < 3; ++i) {
        auto burst = stage->addChild(std::make_shared<com::particleEffect::StarOn>());
        burst->StartEmit(200 + 160 * i, 500 + 100 * i);
        bursts.push_back(burst);
    }
    // Past the longest life, so births and deaths balance.
    for (int f = 0; f < 20; ++f) rt::broadcastFrameEvent(rt::Event::ENTER_FRAME);

    for (auto _ : state) rt::broadcastFrameEvent(rt::Event::ENTER_FRAME);

    size_t particles = 0;
    for (const auto& burst : bursts) particles += burst->emitter->particles().size();
    state.counters["particles"] = double(particles);
    com::utils::Assets::use(nullptr);
}

}  // namespace

BENCHMARK(BM_FrameWithThreeBursts)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
