/*
 * Keeps a container's child list and the children's parent links in step, and sends the events
 * that go with adding and removing. Insertions pass through insertChild and removals through
 * detach. Both run event handlers partway, and handlers may change the tree, so each tests
 * child->parent_ again before going on. Reordering edits the list without events, but like the
 * other two it ends in childrenChanged, which raises a count shared by all containers. The point
 * query walks the same lists downwards from index 0.
 */
#include "runtime/core/display_object_container.h"

#include <algorithm>

#include "runtime/core/stage.h"

namespace rt {

namespace {

// One count for the whole process, so a changed value says that some list changed but not which
// one.
uint64_t childListChangeCount = 0;

// Each object of a subtree, parents before children.
void collectSubtree(const DisplayObjectPtr& o, std::vector<DisplayObjectPtr>& out) {
    out.push_back(o);
    if (auto* kids = o->childList())
        for (const auto& c : *kids) collectSubtree(c, out);
}

// The subtree is gathered before the first event goes out, so handlers can add or remove objects
// without upsetting the walk, and the shared pointers keep each object alive until its turn. An
// object that an earlier handler took out still gets its event.
void dispatchToSubtree(const DisplayObjectPtr& top, std::string_view type) {
    std::vector<DisplayObjectPtr> all;
    collectSubtree(top, all);
    for (auto& o : all) {
        // A new event per object, so that no target or flag carries over from the one before.
        Event e(type);
        o->dispatchEvent(e);
    }
}

}  // namespace

uint64_t childListChanges() { return childListChangeCount; }

void DisplayObjectContainer::childrenChanged() {
    ++childListChangeCount;
    changed();
}

DisplayObjectContainer::~DisplayObjectContainer() {
    // Children kept alive elsewhere must not point at a dead parent.
    for (auto& c : children_) {
        c->parent_ = nullptr;
        c->setStageRecursive(nullptr);
    }
}

void DisplayObjectContainer::setStageRecursive(Stage* stage) {
    DisplayObject::setStageRecursive(stage);
    for (auto& c : children_) c->setStageRecursive(stage);
}

bool DisplayObjectContainer::insertChild(const DisplayObjectPtr& given, int index) {
    // A copy of its own: `given` may be an element of the old parent's list, which letting go changes.
    const DisplayObjectPtr child = given;  // NOLINT(performance-unnecessary-copy-initialization)
    if (!child) {
        trace("Error: addChild was given no display object");
        return false;
    }
    bool childIsContainer = child->childList() != nullptr;
    // contains() climbs the parent links from this container, so it answers true when the child is
    // one of its ancestors. The cast relies on childList() being non-null for containers alone.
    if (child.get() == this ||
        (childIsContainer && static_cast<DisplayObjectContainer*>(child.get())->contains(this))) {
        trace("Error: addChild would put a container inside itself");
        return false;
    }
    if (child->parent_ == this) {
        auto it = std::find(children_.begin(), children_.end(), child);
        children_.erase(it);
        // The index is clamped after the erase because the list is one shorter by then. With
        // children A, B, C, addChild(A) passes 3, which becomes 2 and gives B, C, A.
        index = std::clamp(index, 0, numChildren());
        children_.insert(children_.begin() + index, child);
        childrenChanged();
        return true;
    }
    // The old parent's handlers run in here and may change this list too, so the index is checked
    // only afterwards.
    if (child->parent_) child->parent_->removeChild(child.get());
    if (index < 0 || index > numChildren()) {
        trace("Error: addChildAt index " + std::to_string(index) + " is out of range");
        // A bad index is logged but does not stop the insertion: with three children, 7 becomes 3
        // and the child lands on top.
        index = std::clamp(index, 0, numChildren());
    }
    children_.insert(children_.begin() + index, child);
    child->parent_ = this;
    childrenChanged();
    // Sent once the child is linked, so that the event bubbles through its new ancestors.
    Event added(Event::ADDED, true);
    child->dispatchEvent(added);
    // An ADDED handler may have moved the child away, and then its stage is no longer this
    // container's business. The stage is set before ADDED_TO_STAGE so that handlers can already
    // use it.
    if (stage() && child->parent_ == this) {
        child->setStageRecursive(stage());
        dispatchToSubtree(child, Event::ADDED_TO_STAGE);
    }
    return true;
}

// Expects an index in range, which the callers check. The events go out while the child is still
// linked, so REMOVED can bubble through this container and handlers still see the stage.
DisplayObjectPtr DisplayObjectContainer::detach(int index) {
    // This reference keeps the child alive after the list lets go of it.
    DisplayObjectPtr child = children_[size_t(index)];
    Event removed(Event::REMOVED, true);
    child->dispatchEvent(removed);
    if (child->stage() && child->parent_ == this) dispatchToSubtree(child, Event::REMOVED_FROM_STAGE);
    // A handler may already have moved or removed it.
    if (child->parent_ != this) return child;
    // Searched for again, because handlers may have shifted the list and made the index stale.
    children_.erase(std::find(children_.begin(), children_.end(), child));
    child->parent_ = nullptr;
    child->setStageRecursive(nullptr);
    childrenChanged();
    return child;
}

DisplayObjectPtr DisplayObjectContainer::removeChild(const DisplayObject* child) {
    int index = getChildIndex(child);
    if (index < 0) {
        trace("Error: removeChild was given an object that is not a child");
        return nullptr;
    }
    return detach(index);
}

DisplayObjectPtr DisplayObjectContainer::removeChildAt(int index) {
    if (index < 0 || index >= numChildren()) {
        trace("Error: removeChildAt index " + std::to_string(index) + " is out of range");
        return nullptr;
    }
    return detach(index);
}

void DisplayObjectContainer::removeChildren(int beginIndex, int endIndex) {
    beginIndex = std::max(beginIndex, 0);
    endIndex = std::min(endIndex, numChildren() - 1);
    // Later children move down after each removal, so the same index is used throughout: with five
    // children, 1 to 3 means detach(1) three times. The second test ends the loop if handlers
    // shrink the list. An empty list gives an n of 0.
    for (int n = endIndex - beginIndex + 1; n > 0 && beginIndex < numChildren(); --n) detach(beginIndex);
}

DisplayObjectPtr DisplayObjectContainer::getChildAt(int index) const {
    if (index < 0 || index >= numChildren()) {
        trace("Error: getChildAt index " + std::to_string(index) + " is out of range");
        return nullptr;
    }
    return children_[size_t(index)];
}

DisplayObjectPtr DisplayObjectContainer::getChildByName(std::string_view name) const {
    for (const auto& c : children_)
        if (c->name() == name) return c;
    return nullptr;
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const {
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == child) return int(i);
    return -1;
}

void DisplayObjectContainer::setChildIndex(const DisplayObject* child, int index) {
    int from = getChildIndex(child);
    if (from < 0) {
        trace("Error: setChildIndex was given an object that is not a child");
        return;
    }
    DisplayObjectPtr hold = children_[size_t(from)];
    children_.erase(children_.begin() + from);
    // The index counts positions in the list without the child. Moving A to 2 in A, B, C, D gives
    // B, C, A, D. Out-of-range values are clamped without a log line.
    index = std::clamp(index, 0, numChildren());
    children_.insert(children_.begin() + index, hold);
    childrenChanged();
}

void DisplayObjectContainer::swapChildren(const DisplayObject* a, const DisplayObject* b) {
    // An object that is not a child arrives as -1, which swapChildrenAt rejects.
    swapChildrenAt(getChildIndex(a), getChildIndex(b));
}

void DisplayObjectContainer::swapChildrenAt(int a, int b) {
    if (a < 0 || b < 0 || a >= numChildren() || b >= numChildren()) {
        trace("Error: swapChildren was given an object that is not a child");
        return;
    }
    std::swap(children_[size_t(a)], children_[size_t(b)]);
    childrenChanged();
}

bool DisplayObjectContainer::contains(const DisplayObject* object) const {
    for (const DisplayObject* o = object; o; o = o->parent())
        if (o == this) return true;
    return false;
}

namespace {

// The point is converted one level at a time, each object receiving it in its parent's
// coordinates. An object that is hidden, in use as a mask or clipped at the point drops out with
// its whole subtree. Pushing the object before its children gives the bottom to top order.
void collectUnder(const DisplayObjectPtr& o, Point parentPoint, std::vector<DisplayObjectPtr>& out) {
    if (!o->visible() || o->maskUseCount() > 0) return;
    Point local = o->contentMatrix().inverted().apply(parentPoint);
    if (!o->clipsAllow(local)) return;
    if (o->ownContentHit(local)) out.push_back(o);
    if (auto* kids = o->childList())
        for (const auto& c : *kids) collectUnder(c, local, out);
}

}  // namespace

std::vector<DisplayObjectPtr> DisplayObjectContainer::getObjectsUnderPoint(Point stagePoint) const {
    std::vector<DisplayObjectPtr> out;
    // The search starts at the children: this container's own visibility, clips and content are
    // not tested.
    Point local = concatenatedMatrix().inverted().apply(stagePoint);
    for (const auto& c : children_) collectUnder(c, local, out);
    return out;
}

}  // namespace rt
