// Frame cost of the screen renderer: 500 vector shapes moved every frame and
// 20 bitmaps, drawn plainly and with cached rasters; an unchanged frame; and
// the snapshot path (a large clip drawn into a bitmap, then scaled up).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "frame_bench.h"
#include "runtime/core/bitmap.h"
#include "runtime/core/shape.h"
#include "runtime/core/sprite.h"
#include "runtime/core/stage.h"
#include "runtime/render/bitmap_draw.h"
#include "runtime/render/screen_renderer.h"

namespace {

// Times the drawing of one fixed scene, built from a constant seed so that runs can be compared.
// The constructor puts the shapes on the stage first and the bitmaps above them, and keeps the
// shapes so that moveAll can shift them by frame number. movedFrame moves and renders inside the
// timed loop, BM_UnchangedFrame renders with no move between, and the snapshot benchmark needs no
// stage and draws a clip straight into bitmaps.
struct Scene {
    std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>(720, 1280);
    std::vector<std::shared_ptr<rt::Shape>> shapes;

    Scene() {
        stage->setFullScreenSize(720, 1280);
        std::mt19937 random(3);
        std::uniform_real_distribution<double> x(0, 680), y(0, 1240), size(20, 70);
        for (int i = 0; i < 500; ++i) {
            auto s = std::make_shared<rt::Shape>();
            rt::Graphics& g = s->graphics();
            g.lineStyle(3, 0x202020 + uint32_t(i) * 13, 1);
            // The % binds before the +, so the offset is i * 7919 modulo 65535: for i = 9, 71271
            // becomes 5736.
            g.beginFill(0x3060C0 + uint32_t(i) * 7919 % 0xFFFF, 0.8);
            double d = size(random);
            if (i % 2) g.drawCircle(0, 0, d / 2);
            else g.drawRoundRect(-d / 2, -d / 2, d, d * 0.8, 12);
            g.endFill();
            s->setX(x(random));
            s->setY(y(random));
            s->setRotation(i * 7 % 90);
            stage->addChild(s);
            shapes.push_back(s);
        }
        auto data = std::make_shared<rt::BitmapData>(64, 64, true, 0xC0FF8040);
        for (int i = 0; i < 20; ++i) {
            auto b = stage->addChild(std::make_shared<rt::Bitmap>(data, true));
            b->setX(30 * i);
            b->setY(40 * i);
        }
    }

    void moveAll(int frame) {
        // The position depends on the frame number alone, so no error builds up: shape 18 is at
        // 669 in frame 1, at 699 in frame 11 and wraps to 2 in frame 12.
        for (size_t i = 0; i < shapes.size(); ++i) shapes[i]->setX(std::fmod(double(i * 37 + size_t(frame) * 3), 700));
    }
};

void movedFrame(benchmark::State& state, bool caching) {
    Scene scene;
    rt::ScreenRenderer screen(720, 1280);
    screen.renderer().setCaching(caching);
    int frame = 0;
    for (auto _ : state) {
        scene.moveAll(++frame);
        screen.render(*scene.stage);
    }
}

void BM_MovedShapesPlain(benchmark::State& state) { movedFrame(state, false); }
void BM_MovedShapesCached(benchmark::State& state) { movedFrame(state, true); }

void BM_UnchangedFrame(benchmark::State& state) {
    Scene scene;
    rt::ScreenRenderer screen(720, 1280);
    // Drawn once before the loop, so that the timed renders find a stage already drawn and not
    // touched since.
    screen.render(*scene.stage);
    for (auto _ : state) benchmark::DoNotOptimize(screen.render(*scene.stage));
}

void BM_SnapshotDrawAndScale(benchmark::State& state) {
    // A clip of 800 x 1400 units, its origin at its centre.
    auto clip = std::make_shared<rt::Sprite>();
    for (int i = 0; i < 60; ++i) {
        auto part = clip->addChild(std::make_shared<rt::Shape>());
        part->graphics().lineStyle(2, 0x101010);
        part->graphics().beginFill(0xE0A0C0 + uint32_t(i) * 97);
        // Stays centred on x = 0 while it narrows by 10 a step: the last ellipse, i = 59, runs
        // from -105 to 105.
        part->graphics().drawEllipse(-400 + i * 5, -700 + i * 20, 800 - i * 10, 200);
    }
    for (auto _ : state) {
        rt::BitmapData first(800, 1400);
        // Brings the clip's corner (-400, -700) to pixel (0, 0); without the shift, three quarters
        // of the clip would fall outside the bitmap.
        rt::drawInto(first, *clip, rt::Matrix::translation(400, 700), true);
        rt::BitmapData second(1600, 2800);
        rt::drawInto(second, first, rt::Matrix::scaling(2, 2), true);
        benchmark::DoNotOptimize(second.premultipliedData());
    }
}

}  // namespace

BENCHMARK(BM_MovedShapesPlain)->Unit(benchmark::kMillisecond)->Apply(bench::medianOfFive);
BENCHMARK(BM_MovedShapesCached)->Unit(benchmark::kMillisecond)->Apply(bench::medianOfFive);
BENCHMARK(BM_UnchangedFrame)->Unit(benchmark::kMicrosecond)->Apply(bench::medianOfFive);
BENCHMARK(BM_SnapshotDrawAndScale)->Unit(benchmark::kMillisecond)->Apply(bench::medianOfFive);
BENCHMARK_MAIN();
