/*
 * Draws one number to pick the kind of action, then feeds the matching touches, gestures or keys
 * straight into the app's input router. All draws come from one generator in call order, so
 * adding, dropping or reordering a draw changes what a given seed plays from there on. Only a drag
 * lets frames pass within an action; the other kinds leave that to the caller.
 */
#include "app/monkey.h"

#include "runtime/core/event.h"

namespace app {

rt::Point Monkey::randomPoint(const rt::Stage& stage) {
    // Anywhere on the device screen, margins of the show-all canvas included.
    rt::Rectangle screen = stage.stageToDevice().inverted().transformRect(
        {0, 0, double(stage.fullScreenWidth()), double(stage.fullScreenHeight())});
    return {uniform(screen.x, screen.right()), uniform(screen.y, screen.bottom())};
}

void Monkey::act(AppRuntime& app) {
    rt::InputRouter& input = app.input();
    double kind = uniform(0, 1);
    rt::Point p = randomPoint(app.stage());
    if (kind < 0.55) {
        input.touchDown(p);
        input.touchUp(p);
    } else if (kind < 0.8) {
        // A drag over a few frames.
        input.touchDown(p);
        rt::Point to = randomPoint(app.stage());
        const int steps = 6;
        for (int i = 1; i <= steps; ++i) {
            // Going from x 100 to 160 visits 110, 120 and so on up to 160, so the last move lands
            // exactly where touchUp follows.
            rt::Point q{p.x + (to.x - p.x) * i / steps, p.y + (to.y - p.y) * i / steps};
            runFrames_(1);
            input.touchMove(q);
        }
        input.touchUp(to);
    } else if (kind < 0.88) {
        app.stage().setPointer(p);
        double f = uniform(0.8, 1.25);
        input.gestureZoom(rt::GesturePhase::Begin, 1, 1);
        input.gestureZoom(rt::GesturePhase::Update, f, f);
        input.gestureZoom(rt::GesturePhase::End, 1, 1);
    } else if (kind < 0.95) {
        app.stage().setPointer(p);
        input.gestureRotate(rt::GesturePhase::Begin, 0);
        input.gestureRotate(rt::GesturePhase::Update, uniform(-30, 30));
        input.gestureRotate(rt::GesturePhase::End, 0);
    } else {
        input.keyDown(rt::Keyboard::BACK);
        input.keyUp(rt::Keyboard::BACK);
    }
}

int Monkey::framesAfter() { return std::uniform_int_distribution<int>(1, 12)(random_); }

}  // namespace app
