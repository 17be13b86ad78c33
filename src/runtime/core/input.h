#pragma once
// Turns touches, gestures and keys into display events. Touches are in stage
// units (the app maps device pixels with Stage::stageToDevice().inverted()).
//
// The target is the topmost visible object drawn under the finger, resolved to
// its nearest interactive ancestor-or-self (sprites and clips; shapes, bitmaps
// and text fields pass up). An ancestor with mouseChildren off takes the place
// of everything inside it. A hit whose resolved object has mouseEnabled off is
// ignored and the search goes on beneath. Masks and scroll rectangles clip;
// alpha 0 still hits; with nothing hit the stage is the target. Touch has no
// hover: when the finger lifts, out and roll-out follow up and click.
#include <cstdint>
#include <memory>
#include <optional>

#include "runtime/core/event.h"
#include "runtime/core/stage.h"

namespace rt {

class InputRouter {
public:
    explicit InputRouter(std::shared_ptr<Stage> stage);

    // Only the first finger down drives the pointer; other fingers are ignored.
    void touchDown(Point stagePoint, int touchId = 0);
    void touchMove(Point stagePoint, int touchId = 0);
    void touchUp(Point stagePoint, int touchId = 0);

    // To the object under the last pointer position.
    void gestureZoom(GesturePhase phase, double scaleX, double scaleY);
    void gestureRotate(GesturePhase phase, double degrees);

    // To the stage. True when a listener prevented the default action (the app
    // then does not act on the key itself, e.g. quit on back).
    bool keyDown(uint32_t keyCode);
    void keyUp(uint32_t keyCode);

    void activate();
    void deactivate();

    // The topmost visible interactive object under the point, or the stage.
    DisplayObjectPtr targetAt(Point stagePoint) const;

private:
    // For the finger that drives the pointer: moves the pointer and the hover to
    // the point and gives the object under it; nothing for another finger.
    std::optional<DisplayObjectPtr> pointerTo(Point stagePoint, int touchId);
    void dispatchMouse(const DisplayObjectPtr& target, std::string_view type, Point stagePoint);
    void moveOverTo(const DisplayObjectPtr& target, Point stagePoint);

    std::shared_ptr<Stage> stage_;
    int activeTouch_ = -1;
    std::weak_ptr<DisplayObject> downTarget_;
    std::weak_ptr<DisplayObject> overTarget_;
};

}  // namespace rt
