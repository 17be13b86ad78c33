#pragma once
// A display object with an ordered list of children (index 0 at the bottom).
#include <limits>
#include <memory>
#include <string_view>
#include <vector>

#include "runtime/core/display_object.h"

namespace rt {

// Counts the changes to any container's children: what is gathered from the
// tree's shape holds while this count stays.
uint64_t childListChanges();

class DisplayObjectContainer : public DisplayObject {
public:
    ~DisplayObjectContainer() override;

    // Adding a child that is already here moves it to the top; adding a child
    // of another container takes it from there. Returns the child, or null when
    // the child is this container or one of its ancestors (logged).
    template <class T>
    std::shared_ptr<T> addChild(std::shared_ptr<T> child) {
        return insertChild(child, numChildren()) ? child : nullptr;
    }
    template <class T>
    std::shared_ptr<T> addChildAt(std::shared_ptr<T> child, int index) {
        return insertChild(child, index) ? child : nullptr;
    }
    // Null (and logged) when `child` is not a child of this container.
    DisplayObjectPtr removeChild(const DisplayObject* child);
    DisplayObjectPtr removeChildAt(int index);
    void removeChildren(int beginIndex = 0, int endIndex = std::numeric_limits<int>::max());

    int numChildren() const { return int(children_.size()); }
    DisplayObjectPtr getChildAt(int index) const;
    // The first child with this instance name, or null.
    DisplayObjectPtr getChildByName(std::string_view name) const;
    template <class T>
    std::shared_ptr<T> getChildByNameAs(std::string_view name) const {
        return std::dynamic_pointer_cast<T>(getChildByName(name));
    }
    // -1 when not a child.
    int getChildIndex(const DisplayObject* child) const;
    void setChildIndex(const DisplayObject* child, int index);
    void swapChildren(const DisplayObject* a, const DisplayObject* b);
    void swapChildrenAt(int a, int b);
    // True for this container itself and any descendant.
    bool contains(const DisplayObject* object) const;
    const std::vector<DisplayObjectPtr>& children() const { return children_; }

    bool mouseChildren() const { return mouseChildren_; }
    void setMouseChildren(bool v) { mouseChildren_ = v; }

    // Visible drawn objects whose shape is under the stage point, bottom to top;
    // masks and scroll rectangles clip.
    std::vector<DisplayObjectPtr> getObjectsUnderPoint(Point stagePoint) const;

    const std::vector<DisplayObjectPtr>* childList() const override { return &children_; }

protected:
    void setStageRecursive(Stage* stage) override;
    // For the timeline: insert without the checks of a public call.
    bool insertChild(const DisplayObjectPtr& child, int index);

private:
    DisplayObjectPtr detach(int index);
    void childrenChanged();

    std::vector<DisplayObjectPtr> children_;
    bool mouseChildren_ = true;
};

}  // namespace rt
