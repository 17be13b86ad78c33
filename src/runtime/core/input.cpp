/*
 * Finds the display object under a point and sends it pointer, hover and gesture events. Touches
 * go through `pointerTo`, which turns away other fingers, stores the pointer and moves the hover
 * before the down, move or up event is sent. The active finger is held from down to up, while the
 * pressed and hovered objects are held weakly. Gestures look up their target anew at the stored
 * pointer; keys and activation go straight to the stage.
 */
#include "runtime/core/input.h"

#include <algorithm>
#include <vector>

namespace rt {

namespace {

// What a subtree makes of a point: whether something drawn is there, and the
// object that takes it (null: it goes to the nearest interactive ancestor).
struct Hit {
    bool drawn = false;
    DisplayObject* target = nullptr;
};

bool takesPointer(const DisplayObject& o) { return o.isInteractive() && o.mouseEnabled(); }

// Non-interactive content goes to `o` when it may take the pointer; on a
// disabled interactive object it is ignored and the search goes on beneath.
Hit claim(DisplayObject& o) {
    // Drawn but without a target: the parent's loop in `hitAt` then claims it. A shape inside an
    // enabled sprite thus ends as a hit on the sprite.
    if (!o.isInteractive()) return {true, nullptr};
    if (o.mouseEnabled()) return {true, &o};
    return {};
}

// Takes the point in the parent's units and converts it to its own, which are the parent units for
// the recursion into its children.
Hit hitAt(DisplayObject& o, Point parentPoint) {
    // An object in use as a mask is not a target itself.
    if (!o.visible() || o.maskUseCount() > 0) return {};
    Point local = o.contentMatrix().inverted().apply(parentPoint);
    // Tested before the children, so a child cannot be hit where its ancestor clips it away.
    if (!o.mayContain(local) || !o.clipsAllow(local)) return {};
    if (auto* kids = o.childList()) {
        auto& container = static_cast<DisplayObjectContainer&>(o);
        if (!container.mouseChildren()) {
            // Children are not asked one by one here. `hitShape` gets the point in parent units,
            // not `local`.
            if (!o.hitShape(parentPoint, true)) return {};
            return takesPointer(o) ? Hit{true, &o} : Hit{};
        }
        // Last child first, as later children lie on top.
        for (auto it = kids->rbegin(); it != kids->rend(); ++it) {
            Hit h = hitAt(**it, local);
            if (h.target) return h;
            if (h.drawn) {
                // When this object is disabled the claim comes back empty, and the loop goes on to
                // the children beneath.
                Hit mine = claim(o);
                if (mine.drawn) return mine;
            }
        }
    }
    // Own content comes last because it lies under the children.
    if (o.ownContentHit(local)) return claim(o);
    return {};
}

// An object and its ancestors, nearest first.
std::vector<DisplayObjectPtr> chainOf(const DisplayObjectPtr& o) {
    std::vector<DisplayObjectPtr> chain;
    // Shared pointers keep the chain alive even if a listener takes objects off the tree.
    for (DisplayObject* p = o.get(); p; p = p->parent()) chain.push_back(p->sharedAs<DisplayObject>());
    return chain;
}

}  // namespace

InputRouter::InputRouter(std::shared_ptr<Stage> stage) : stage_(std::move(stage)) {}

DisplayObjectPtr InputRouter::targetAt(Point stagePoint) const {
    if (!stage_->mouseChildren()) return stage_;
    for (auto it = stage_->children().rbegin(); it != stage_->children().rend(); ++it) {
        Hit h = hitAt(**it, stagePoint);
        // A child that was drawn but found no taker is passed over, and the next one beneath gets
        // its turn.
        if (h.target) return h.target->sharedAs<DisplayObject>();
    }
    return stage_;
}

void InputRouter::dispatchMouse(const DisplayObjectPtr& target, std::string_view type, Point stagePoint) {
    MouseEvent e(type, true, stagePoint.x, stagePoint.y);
    Point local = target->globalToLocal(stagePoint);
    e.localX = local.x;
    e.localY = local.y;
    // Read from the member, so `touchDown` has to set it before it dispatches.
    e.touchPointId = activeTouch_;
    target->dispatchEvent(e);
}

void InputRouter::moveOverTo(const DisplayObjectPtr& target, Point stagePoint) {
    DisplayObjectPtr old = overTarget_.lock();
    if (old == target) return;
    // Set before any listener runs, so that a nested call sees the new target.
    overTarget_ = target;
    std::vector<DisplayObjectPtr> newChain = target ? chainOf(target) : std::vector<DisplayObjectPtr>{};
    auto inNew = [&](const DisplayObjectPtr& o) {
        return std::find(newChain.begin(), newChain.end(), o) != newChain.end();
    };
    std::vector<DisplayObjectPtr> oldChain;
    // An object that has left the stage gets no out events, and its chain stays empty, so the
    // whole new chain rolls over.
    if (old && old->stage()) {
        oldChain = chainOf(old);
        dispatchMouse(old, MouseEvent::MOUSE_OUT, stagePoint);
        for (auto& o : oldChain) {
            // From the first shared ancestor upwards everything is shared, so the walk can stop.
            // Going from one button to another in the same panel rolls out of the first button but
            // not of the panel.
            if (inNew(o)) break;
            MouseEvent e(MouseEvent::ROLL_OUT, false, stagePoint.x, stagePoint.y);
            Point local = o->globalToLocal(stagePoint);
            e.localX = local.x;
            e.localY = local.y;
            o->dispatchEvent(e);
        }
    }
    // Checked again here because an out listener may have removed the target.
    if (!target || !target->stage()) return;
    dispatchMouse(target, MouseEvent::MOUSE_OVER, stagePoint);
    // Outermost first, the reverse of rolling out; objects already under the pointer are skipped.
    for (auto it = newChain.rbegin(); it != newChain.rend(); ++it) {
        if (std::find(oldChain.begin(), oldChain.end(), *it) != oldChain.end()) continue;
        MouseEvent e(MouseEvent::ROLL_OVER, false, stagePoint.x, stagePoint.y);
        Point local = (*it)->globalToLocal(stagePoint);
        e.localX = local.x;
        e.localY = local.y;
        (*it)->dispatchEvent(e);
    }
}

std::optional<DisplayObjectPtr> InputRouter::pointerTo(Point stagePoint, int touchId) {
    // With no finger down the id is negative and any touch gets through.
    if (activeTouch_ >= 0 && touchId != activeTouch_) return std::nullopt;
    stage_->setPointer(stagePoint);
    DisplayObjectPtr target = targetAt(stagePoint);
    moveOverTo(target, stagePoint);
    // Found before the hover listeners ran, so it is the object that was under the point at that
    // time.
    return target;
}

void InputRouter::touchDown(Point stagePoint, int touchId) {
    std::optional<DisplayObjectPtr> target = pointerTo(stagePoint, touchId);
    if (!target) return;
    activeTouch_ = touchId;
    downTarget_ = *target;
    dispatchMouse(*target, MouseEvent::MOUSE_DOWN, stagePoint);
}

void InputRouter::touchMove(Point stagePoint, int touchId) {
    if (std::optional<DisplayObjectPtr> target = pointerTo(stagePoint, touchId))
        dispatchMouse(*target, MouseEvent::MOUSE_MOVE, stagePoint);
}

void InputRouter::touchUp(Point stagePoint, int touchId) {
    std::optional<DisplayObjectPtr> found = pointerTo(stagePoint, touchId);
    if (!found) return;
    const DisplayObjectPtr& target = *found;
    dispatchMouse(target, MouseEvent::MOUSE_UP, stagePoint);
    // Locked after the up event; if the pressed object is gone by then, there is no click.
    DisplayObjectPtr down = downTarget_.lock();
    // A click needs press and release on the same object; sliding from one to another gives only
    // the up event.
    if (down && down == target) dispatchMouse(target, MouseEvent::CLICK, stagePoint);
    downTarget_.reset();
    // A lifted finger hovers over nothing.
    moveOverTo(nullptr, stagePoint);
    // Released last, so the out event above still carries this finger's id and other fingers stay
    // shut out until the hover is cleared.
    activeTouch_ = -1;
}

void InputRouter::gestureZoom(GesturePhase phase, double scaleX, double scaleY) {
    Point p = stage_->pointer();
    // Looked up without `pointerTo`, so a gesture changes neither the pointer nor the hover.
    DisplayObjectPtr target = targetAt(p);
    GestureEvent e(GestureEvent::GESTURE_ZOOM, phase, p.x, p.y);
    Point local = target->globalToLocal(p);
    e.localX = local.x;
    e.localY = local.y;
    e.scaleX = scaleX;
    e.scaleY = scaleY;
    target->dispatchEvent(e);
}

void InputRouter::gestureRotate(GesturePhase phase, double degrees) {
    Point p = stage_->pointer();
    DisplayObjectPtr target = targetAt(p);
    GestureEvent e(GestureEvent::GESTURE_ROTATE, phase, p.x, p.y);
    Point local = target->globalToLocal(p);
    e.localX = local.x;
    e.localY = local.y;
    e.rotation = degrees;
    target->dispatchEvent(e);
}

bool InputRouter::keyDown(uint32_t keyCode) {
    KeyboardEvent e(KeyboardEvent::KEY_DOWN, keyCode);
    stage_->dispatchEvent(e);
    // Read after dispatch, when the listeners have had their say.
    return e.isDefaultPrevented();
}

void InputRouter::keyUp(uint32_t keyCode) {
    KeyboardEvent e(KeyboardEvent::KEY_UP, keyCode);
    stage_->dispatchEvent(e);
}

void InputRouter::activate() {
    Event e(Event::ACTIVATE);
    stage_->dispatchEvent(e);
}

void InputRouter::deactivate() {
    Event e(Event::DEACTIVATE);
    stage_->dispatchEvent(e);
}

}  // namespace rt
