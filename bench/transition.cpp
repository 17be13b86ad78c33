// Drawn frames of the screen transition: the shipped curtain closing and
// opening over a screen, over and over. Its keyframes place new curtain
// objects of the same art, as every screen change does.
#include <benchmark/benchmark.h>

#include <memory>

#include "ShippedArtBench.h"
#include "frame_bench.h"
#include "tranzAnim.h"

namespace {

struct CurtainCycle : bench::FrameScene {
    ShippedArtBench world;
    std::shared_ptr<tranzAnim> curtain;
    bool closing = true;
    CurtainCycle() {
        if (auto screen = world.art.create("photoTutorial")) world.stage->addChild(screen);
        curtain = std::dynamic_pointer_cast<tranzAnim>(world.art.create("tranzAnim"));
        if (curtain) world.stage->addChild(curtain);
    }
    rt::Stage& stage() override { return *world.stage; }
    void step() override {
        if (curtain && !curtain->isPlaying()) {
            curtain->gotoAndPlay(closing ? tranzAnim::CLOSE_LABEL : tranzAnim::OPEN_LABEL);
            closing = !closing;
        }
        world.loop.advanceBy(*world.clock, 34);
    }
};
const bool curtainCycle =
    bench::registerFrames("CurtainCycle", [](int, int) { return std::make_unique<CurtainCycle>(); });

}  // namespace

BENCHMARK_MAIN();
