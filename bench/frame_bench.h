#pragma once
// Frame figures of a screen at the two device sizes, each beside its baselines
// in the same run: the frame drawn with damage tracking (as the game draws),
// redrawn whole with the caches warm, redrawn whole with no caching at all
// (plain), and one memcpy of a frame of that size.
//
// A screen bench provides a scene: its stage at the device size and a step
// that changes it as one frame of the case does (a drag, a scroll, a tick).
//     static const bool registered = bench::registerFrames("VillageScroll",
//         [](int w, int h) { return std::make_unique<MyScene>(w, h); });
#include <benchmark/benchmark.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/core/stage.h"
#include "runtime/render/screen_renderer.h"

namespace bench {

struct FrameScene {
    virtual ~FrameScene() = default;
    virtual rt::Stage& stage() = 0;
    // One frame's change.
    virtual void step() = 0;
};

using SceneFactory = std::function<std::unique_ptr<FrameScene>(int width, int height)>;

enum class Drawing { Damage, Whole, Plain };

inline constexpr int kWarmUpFrames = 60;

inline const char* drawingName(Drawing d) {
    switch (d) {
    case Drawing::Damage: return "damage";
    case Drawing::Whole: return "whole";
    case Drawing::Plain: return "plain";
    }
    return "";
}

inline void runFrames(benchmark::State& state, const SceneFactory& make, int width, int height, Drawing drawing) {
    std::unique_ptr<FrameScene> scene = make(width, height);
    scene->stage().setFullScreenSize(width, height);
    rt::ScreenRenderer screen(width, height);
    screen.setDamageTracking(drawing == Drawing::Damage);
    screen.renderer().setCaching(drawing != Drawing::Plain);
    // Warm: the caches hold what a few cycles of the case show, as in a run that has gone on a while.
    for (int i = 0; i < kWarmUpFrames; ++i) {
        scene->step();
        screen.render(scene->stage());
    }
    double damaged = 0;
    int64_t frames = 0;
    const uint64_t tilesBefore = screen.renderer().tilesDrawn();
    for (auto _ : state) {
        scene->step();
        if (screen.render(scene->stage())) {
            ++frames;
            for (const rt::PixelRect& r : screen.lastDamage()) damaged += double(r.area());
        }
    }
    // Share of the screen redrawn per drawn frame, how many iterations drew, cache tiles rasterised per iteration.
    state.counters["damaged"] = frames ? damaged / double(frames) / (double(width) * height) : 0;
    state.counters["drawn"] = benchmark::Counter(double(frames), benchmark::Counter::kAvgIterations);
    state.counters["tiles"] =
        benchmark::Counter(double(screen.renderer().tilesDrawn() - tilesBefore), benchmark::Counter::kAvgIterations);
}

inline void memcpyFrame(benchmark::State& state, int width, int height) {
    std::vector<uint32_t> from(size_t(width) * size_t(height), 0xFF336699), to(from.size());
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size() * sizeof(uint32_t));
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}

inline constexpr int kSizes[][2] = {{720, 1280}, {1080, 1920}};

// A benchmark run at both device sizes, given as its (width, height) arguments, in milliseconds.
inline void atDeviceSizes(benchmark::internal::Benchmark* b) {
    for (const auto& size : kSizes) b->Args({size[0], size[1]});
    b->Unit(benchmark::kMillisecond);
}

// Five runs, reported as their statistics (the median among them).
inline void medianOfFive(benchmark::internal::Benchmark* b) { b->Repetitions(5)->ReportAggregatesOnly(true); }

// Registers <name>/<W>x<H>/{damage,whole,plain} and <name>/<W>x<H>/memcpy, medians of five runs;
// `frames` above 0: each run measures that many frames, for a scene that changes as it goes on.
inline bool registerFrames(const std::string& name, const SceneFactory& make, bool withPlain = true, int frames = 0) {
    for (const auto& size : kSizes) {
        const int w = size[0], h = size[1];
        const std::string prefix = name + "/" + std::to_string(w) + "x" + std::to_string(h) + "/";
        for (Drawing d : {Drawing::Damage, Drawing::Whole, Drawing::Plain}) {
            if (d == Drawing::Plain && !withPlain) continue;
            auto* b =
                benchmark::RegisterBenchmark((prefix + drawingName(d)).c_str(),
                                             [make, w, h, d](benchmark::State& s) { runFrames(s, make, w, h, d); })
                    ->Unit(benchmark::kMillisecond)
                    ->Apply(medianOfFive);
            if (frames > 0) b->Iterations(frames);
        }
        benchmark::RegisterBenchmark((prefix + "memcpy").c_str(), [w, h](benchmark::State& s) { memcpyFrame(s, w, h); })
            ->Unit(benchmark::kMillisecond)
            ->Apply(medianOfFive);
    }
    return true;
}

}  // namespace bench
