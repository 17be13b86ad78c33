// A touch dispatched through a 10-deep tree of 1,000 objects, hit test included.
#include <benchmark/benchmark.h>

#include "runtime/core/input.h"
#include "runtime/core/shape.h"
#include "runtime/core/sprite.h"
#include "runtime/core/stage.h"

namespace {

// 100 columns of 9 nested sprites each ending in a drawn shape (10 levels,
// 1,000 objects), laid out in a grid; listeners on several levels.
struct Tree {
    std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>();
    int calls = 0;
    Tree() {
        for (int column = 0; column < 100; ++column) {
            std::shared_ptr<rt::DisplayObjectContainer> parent = stage;
            for (int depth = 0; depth < 9; ++depth) {
                auto s = parent->addChild(std::make_shared<rt::Sprite>());
                if (depth == 0) {
                    const int row = column / 10;
                    s->setX(column % 10 * 70.0);
                    s->setY(row * 120.0);
                } else {
                    s->setX(1);
                    s->setScaleX(1.01);
                }
                if (depth % 3 == 0) s->addEventListener(rt::MouseEvent::MOUSE_DOWN, [this](rt::Event&) { ++calls; });
                parent = s;
            }
            auto leaf = std::make_shared<rt::Shape>();
            leaf->graphics().beginFill(0xCC8844);
            leaf->graphics().drawRoundRect(0, 0, 60, 100, 12);
            parent->addChild(leaf);
        }
    }
};

void BM_TouchDownThroughDeepTree(benchmark::State& state) {
    Tree tree;
    rt::InputRouter input(tree.stage);
    rt::Point hit{5 * 70.0 + 30, 4 * 120.0 + 50};  // the middle of column 45
    for (auto _ : state) input.touchDown(hit);
    benchmark::DoNotOptimize(tree.calls);
}
BENCHMARK(BM_TouchDownThroughDeepTree)->Unit(benchmark::kMicrosecond);

void BM_TapThroughDeepTree(benchmark::State& state) {
    Tree tree;
    rt::InputRouter input(tree.stage);
    rt::Point hit{30, 50};  // column 0, at the bottom: every column is searched first
    for (auto _ : state) {
        input.touchDown(hit);
        input.touchUp(hit);
    }
    benchmark::DoNotOptimize(tree.calls);
}
BENCHMARK(BM_TapThroughDeepTree)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
