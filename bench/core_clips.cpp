// Advancing 1,000 playing clips on the stage by one frame.
#include <benchmark/benchmark.h>

#include "runtime/core/movie_clip.h"
#include "runtime/core/shape.h"
#include "runtime/core/stage.h"

namespace {

// Ten frames: a static child, one that moves every frame, and one that comes
// and goes, so that each step applies placements and builds children.
std::shared_ptr<rt::Timeline> animatedTimeline() {
    auto t = std::make_shared<rt::Timeline>();
    t->frames.resize(10);
    auto shape = [] {
        auto s = std::make_shared<rt::Shape>();
        s->graphics().beginFill(0x336699);
        s->graphics().drawRect(0, 0, 10, 10);
        return s;
    };
    for (int f = 0; f < 10; ++f) {
        auto& placements = t->frames[size_t(f)].placements;
        placements.push_back({1, shape, "body", {}, {}, true});
        placements.push_back({2, shape, "arm", rt::Matrix::translation(f * 3.0, 0), {}, true});
        if (f % 5 < 2) placements.push_back({3, shape, "spark", {}, {}, true});
    }
    t->labels = {{"start", 1}, {"middle", 5}};
    return t;
}

void BM_AdvanceThousandClips(benchmark::State& state) {
    auto stage = std::make_shared<rt::Stage>();
    auto timeline = animatedTimeline();
    for (int i = 0; i < 1000; ++i) {
        auto clip = stage->addChild(std::make_shared<rt::MovieClip>(timeline));
        const int row = i / 40;
        clip->setX(i % 40 * 18);
        clip->setY(row * 50);
        clip->addFrameScript(5, [] {});
    }
    stage->advanceTimelines();  // first frame scripts
    for (auto _ : state) stage->advanceTimelines();
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_AdvanceThousandClips)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
