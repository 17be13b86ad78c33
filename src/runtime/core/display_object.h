#pragma once
// A node of the display tree: transform, colour, visibility, mask and scroll
// rectangle, bounds and hit tests, and a bag of dynamic fields. Objects are
// shared-owned (std::make_shared); a parent owns its children.
#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/event_dispatcher.h"
#include "runtime/core/geometry.h"
#include "runtime/core/property_target.h"

namespace rt {

class DisplayObjectContainer;
class MovieClip;
class Stage;
class DisplayObject;
class Graphics;
using DisplayObjectPtr = std::shared_ptr<DisplayObject>;

// Bumped by any change anywhere in any tree that affects drawing, so that a
// renderer can skip a frame where nothing changed.
uint64_t displayChangeCount();
void noteDisplayChange();

class DisplayObject : public EventDispatcher, public PropertyTarget {
public:
    DisplayObject();
    ~DisplayObject() override;

    // Class name as text; game classes override it, the art library may set it
    // to the symbol's linkage name.
    virtual std::string className() const;
    void setClassName(std::string name) { className_ = std::move(name); }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    double x() const { return matrix_.tx; }
    double y() const { return matrix_.ty; }
    void setX(double v);
    void setY(double v);
    double scaleX() const {
        decompose();
        return scaleX_;
    }
    double scaleY() const {
        decompose();
        return scaleY_;
    }
    void setScaleX(double v);
    void setScaleY(double v);
    double rotation() const {
        decompose();
        return rotation_;
    }  // degrees, -180..180
    void setRotation(double degrees);
    double alpha() const { return alpha_; }
    void setAlpha(double v);
    bool visible() const { return visible_; }
    void setVisible(bool v);

    // Size of the bounds in the parent's space; setting it scales.
    virtual double width() const;
    virtual double height() const;
    virtual void setWidth(double v);
    virtual void setHeight(double v);

    // Local to parent. Setting the matrix updates x, y, scale and rotation.
    const Matrix& matrix() const { return matrix_; }
    void setMatrix(const Matrix& m);
    // alphaMultiplier is kept equal to alpha.
    const ColorTransform& colorTransform() const { return colorTransform_; }
    void setColorTransform(const ColorTransform& ct);

    DisplayObjectContainer* parent() const { return parent_; }
    // The stage when the object is on the display list, else null.
    Stage* stage() const { return stage_; }
    // The topmost container below the stage (or the top of an off-stage tree).
    DisplayObject* root();

    // Another display object whose drawn shape clips this one (null to clear).
    const DisplayObjectPtr& mask() const { return mask_; }
    void setMask(DisplayObjectPtr mask);
    // How many objects use this one as their mask; masks are not drawn or hit themselves.
    int maskUseCount() const { return maskUses_; }

    // Shows only this rectangle of the content, whose top-left lands at the origin.
    const std::optional<Rectangle>& scrollRect() const { return scrollRect_; }
    void setScrollRect(std::optional<Rectangle> r);

    // Input: whether this object can be a pointer target (interactive objects only).
    bool mouseEnabled() const { return mouseEnabled_; }
    void setMouseEnabled(bool v) { mouseEnabled_ = v; }
    virtual bool isInteractive() const { return false; }

    // Local content to parent, the scroll offset included.
    Matrix contentMatrix() const;
    // Local content to stage (or to the top of an off-stage tree).
    Matrix concatenatedMatrix() const;
    ColorTransform concatenatedColorTransform() const;
    Point localToGlobal(Point p) const;
    Point globalToLocal(Point p) const;
    // The pointer's last stage position in local units.
    double mouseX() const;
    double mouseY() const;

    // Bounds of the content and every child (hidden ones included), in the
    // space of `target` (null: the stage/top of the tree; this: local).
    Rectangle getBounds(const DisplayObject* target) const;
    // Bounds in content space of this object, including children.
    Rectangle localBounds() const { return getBounds(this); }
    // Bounds of what this object draws itself (no children).
    virtual Rectangle ownContentBounds() const { return {}; }
    // The vector graphics it draws itself, if it has any (asked for every object of every frame).
    virtual const Graphics* ownGraphics() const { return nullptr; }

    bool hitTestObject(const DisplayObject& other) const;
    // (x, y) in stage units; by bounds, or by the drawn shape with shapeFlag.
    // Visibility is not considered: a hidden object is still hit.
    bool hitTestPoint(double x, double y, bool shapeFlag = false) const;
    // Whether a point in content units falls on what this object draws itself.
    virtual bool ownContentHit(Point) const { return false; }
    // Shape hit including children, masks and scroll rectangles; point in parent units.
    bool hitShape(Point parentPoint, bool honourVisible) const;
    // Whether mask and scroll rectangle let a point in content units through.
    bool clipsAllow(Point contentPoint) const;

    // Dynamic fields, as the game stores on clips.
    void setField(std::string_view name, std::any value);
    void setField(std::string_view name, const char* text) { setField(name, std::any(std::string(text))); }
    const std::any* field(std::string_view name) const;
    template <class T>
    std::optional<T> fieldAs(std::string_view name) const {
        const std::any* v = field(name);
        if (!v) return std::nullopt;
        if (const T* t = std::any_cast<T>(v)) return *t;
        return std::nullopt;
    }
    bool hasField(std::string_view name) const { return field(name) != nullptr; }
    void deleteField(std::string_view name);

    // Built-in numeric properties and numeric dynamic fields by name.
    std::optional<double> getNumber(std::string_view name) const override;
    bool setNumber(std::string_view name, double value) override;

    // Bumped on any change of this object that affects drawing.
    uint64_t version() const { return version_; }

    // The object's own shared pointer (null while it is being constructed).
    template <class T = DisplayObject>
    std::shared_ptr<T> sharedAs() {
        return std::dynamic_pointer_cast<T>(weak_from_this().lock());
    }

    // Children bottom to top (null for leaves), for walking the tree.
    virtual const std::vector<DisplayObjectPtr>* childList() const { return nullptr; }
    virtual MovieClip* asMovieClip() { return nullptr; }
    // Whether a content point may fall on this subtree: a cheap test by
    // bounds, kept until the next display change, for skipping whole subtrees.
    bool mayContain(Point contentPoint) const;

    // Timeline placement: applied by the clip that owns the child, until code
    // changes the child's transform, colour or visibility itself.
    bool scriptedTransform() const { return scripted_; }

protected:
    virtual const char* builtinClassName() const { return "DisplayObject"; }
    void changed();
    EventDispatcher* propagationParent() const override;
    // Stage membership changed for this subtree.
    virtual void setStageRecursive(Stage* stage);
    Rectangle boundsIn(const Matrix& contentToTarget) const;

private:
    friend class DisplayObjectContainer;
    friend class MovieClip;
    void touchScript() { scripted_ = true; }
    void composeMatrix();
    // Scale and rotation are read back from a matrix set whole only when asked for.
    void decompose() const;
    const Rectangle& looseBounds() const;
    void applyPlacement(const Matrix& m, const ColorTransform& ct, bool visible);

    std::string name_;
    std::string className_;
    Matrix matrix_;
    mutable double scaleX_ = 1, scaleY_ = 1, rotation_ = 0, skew_ = 0;  // skew: degrees between the axes
    mutable bool decomposed_ = true;
    double alpha_ = 1;
    ColorTransform colorTransform_;
    bool visible_ = true;
    bool mouseEnabled_ = true;
    bool scripted_ = false;
    DisplayObjectContainer* parent_ = nullptr;
    Stage* stage_ = nullptr;
    DisplayObjectPtr mask_;
    int maskUses_ = 0;
    std::optional<Rectangle> scrollRect_;
    std::map<std::string, std::any, std::less<>> fields_;
    uint64_t version_ = 0;
    mutable Rectangle looseBounds_;
    mutable uint64_t looseBoundsStamp_ = ~uint64_t{0};
};

}  // namespace rt
