/*
 * Implements a tree node's placement, bounds and hit tests. The matrix is what drawing uses;
 * scale, rotation and skew are read back from it on demand, edited by their setters and composed
 * into it again. Setters that affect drawing end in changed(), which raises the object's version
 * and a global count; that count also tells looseBounds() when its cached box is stale. Boxes and
 * outgoing points go up through each contentMatrix(), while hit tests carry the point down through
 * the inverses.
 */
#include "runtime/core/display_object.h"

#include <cmath>
#include <numbers>

#include "runtime/core/display_object_container.h"
#include "runtime/core/stage.h"

namespace rt {

namespace {

uint64_t changeCount = 0;

constexpr double kDegToRad = std::numbers::pi / 180.0;

// Brings an angle into (-180, 180]. fmod keeps the sign, so one correction is enough: 270 becomes
// -90, and -540 becomes -180, then 180.
double normalizeDegrees(double d) {
    d = std::fmod(d, 360.0);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}

}  // namespace

uint64_t displayChangeCount() { return changeCount; }
void noteDisplayChange() { ++changeCount; }

DisplayObject::DisplayObject() = default;

DisplayObject::~DisplayObject() {
    // Members outlive the destructor body, so the mask is still held here while its use count
    // drops.
    if (mask_) --mask_->maskUses_;
}

std::string DisplayObject::className() const {
    return className_.empty() ? std::string(builtinClassName()) : className_;
}

void DisplayObject::changed() {
    ++version_;
    noteDisplayChange();
}

EventDispatcher* DisplayObject::propagationParent() const { return parent_; }

void DisplayObject::setStageRecursive(Stage* stage) { stage_ = stage; }

DisplayObject* DisplayObject::root() {
    DisplayObject* top = this;
    while (top->parent_ && top->parent_ != top->stage_) top = top->parent_;
    return top;
}

// The x axis points along rotation_ and the y axis along rotation_ + skew_; tx and ty stay as they
// are. Scales 2 and 1 at 90 degrees give a = 0, b = 2, c = -1, d = 0. Callers must decompose()
// first, or stale parts would overwrite a matrix that was set whole.
void DisplayObject::composeMatrix() {
    double ry = rotation_ * kDegToRad, rx = (rotation_ + skew_) * kDegToRad;
    matrix_.a = scaleX_ * std::cos(ry);
    matrix_.b = scaleX_ * std::sin(ry);
    matrix_.c = -scaleY_ * std::sin(rx);
    matrix_.d = scaleY_ * std::cos(rx);
    changed();
}

void DisplayObject::setX(double v) {
    // Comes before the equality test, so that even assigning the present value marks the object as
    // scripted. The other setters that call it do the same.
    touchScript();
    if (matrix_.tx == v) return;
    matrix_.tx = v;
    changed();
}

void DisplayObject::setY(double v) {
    touchScript();
    if (matrix_.ty == v) return;
    matrix_.ty = v;
    changed();
}

void DisplayObject::setScaleX(double v) {
    touchScript();
    decompose();
    if (scaleX_ == v) return;
    scaleX_ = v;
    composeMatrix();
}

void DisplayObject::setScaleY(double v) {
    touchScript();
    decompose();
    if (scaleY_ == v) return;
    scaleY_ = v;
    composeMatrix();
}

void DisplayObject::setRotation(double degrees) {
    touchScript();
    // Normalized before the comparison, so setting 450 on an object at 90 changes nothing.
    degrees = normalizeDegrees(degrees);
    decompose();
    if (rotation_ == degrees) return;
    rotation_ = degrees;
    composeMatrix();
}

void DisplayObject::setAlpha(double v) {
    touchScript();
    if (alpha_ == v) return;
    alpha_ = v;
    colorTransform_.alphaMultiplier = v;
    changed();
}

void DisplayObject::setVisible(bool v) {
    touchScript();
    if (visible_ == v) return;
    visible_ = v;
    changed();
}

void DisplayObject::setMatrix(const Matrix& m) {
    touchScript();
    matrix_ = m;
    // Only marks the parts stale; a run of matrix changes costs no trigonometry until someone
    // reads scale or rotation.
    decomposed_ = false;
    changed();
}

// The scales come out non-negative, so a mirror shows up as skew: a = -1, d = 1 gives both scales
// 1, rotation 180 and skew 180, which composeMatrix() turns back into the same matrix.
void DisplayObject::decompose() const {
    if (decomposed_) return;
    decomposed_ = true;
    const Matrix& m = matrix_;
    scaleX_ = std::hypot(m.a, m.b);
    scaleY_ = std::hypot(m.c, m.d);
    double ry = std::atan2(m.b, m.a) / kDegToRad;
    double rx = std::atan2(-m.c, m.d) / kDegToRad;
    rotation_ = normalizeDegrees(ry);
    skew_ = normalizeDegrees(rx - ry);
}

void DisplayObject::setColorTransform(const ColorTransform& ct) {
    touchScript();
    colorTransform_ = ct;
    alpha_ = ct.alphaMultiplier;
    changed();
}

void DisplayObject::applyPlacement(const Matrix& m, const ColorTransform& ct, bool visible) {
    // The setters below mark the object as scripted, so the flag is put back afterwards: a
    // placement by the timeline must not count as a change by code. Equal values skip the setters
    // and leave the version alone.
    bool wasScripted = scripted_;
    if (!(matrix_ == m)) setMatrix(m);
    if (!(colorTransform_ == ct)) setColorTransform(ct);
    if (visible_ != visible) setVisible(visible);
    scripted_ = wasScripted;
}

double DisplayObject::width() const { return boundsIn(contentMatrix()).width; }
double DisplayObject::height() const { return boundsIn(contentMatrix()).height; }

void DisplayObject::setWidth(double v) {
    // Measured without the object's own matrix, so the result is an absolute scale: content 50
    // wide with scaleX -1, set to 100, gets scaleX -2. Content of no width is left alone, as no
    // scale could widen it.
    double w = boundsIn(Matrix{}).width;
    if (w > 0) setScaleX(std::copysign(v / w, scaleX()));  // a mirrored object stays mirrored
}

void DisplayObject::setHeight(double v) {
    double h = boundsIn(Matrix{}).height;
    if (h > 0) setScaleY(std::copysign(v / h, scaleY()));
}

void DisplayObject::setMask(DisplayObjectPtr mask) {
    if (mask.get() == this) {
        trace("Error: a display object cannot be its own mask");
        return;
    }
    // Setting the same mask again lowers and raises its count, for no net change. hitShape() skips
    // children by this count, so it must match the number of holders.
    if (mask_) --mask_->maskUses_;
    mask_ = std::move(mask);
    if (mask_) ++mask_->maskUses_;
    changed();
}

void DisplayObject::setScrollRect(std::optional<Rectangle> r) {
    scrollRect_ = r;
    changed();
}

Matrix DisplayObject::contentMatrix() const {
    if (!scrollRect_) return matrix_;
    // The scroll offset applies before the object's own matrix: with scroll x 30 and tx 100,
    // unscaled content at 30 lands at 0, then at 100 in the parent.
    return Matrix::translation(-scrollRect_->x, -scrollRect_->y).then(matrix_);
}

Matrix DisplayObject::concatenatedMatrix() const {
    Matrix m = contentMatrix();
    for (const DisplayObject* p = parent_; p; p = p->parent_) m = m.then(p->contentMatrix());
    return m;
}

ColorTransform DisplayObject::concatenatedColorTransform() const {
    ColorTransform ct = colorTransform_;
    for (const DisplayObject* p = parent_; p; p = p->parent_) ct = ct.then(p->colorTransform_);
    return ct;
}

Point DisplayObject::localToGlobal(Point p) const { return concatenatedMatrix().apply(p); }
Point DisplayObject::globalToLocal(Point p) const { return concatenatedMatrix().inverted().apply(p); }

double DisplayObject::mouseX() const { return stage_ ? globalToLocal(stage_->pointer()).x : 0; }
double DisplayObject::mouseY() const { return stage_ ? globalToLocal(stage_->pointer()).y : 0; }

Rectangle DisplayObject::boundsIn(const Matrix& contentToTarget) const {
    // The scroll rectangle stands for the whole content; children reaching beyond it don't widen
    // the bounds.
    if (scrollRect_) return contentToTarget.transformRect(*scrollRect_);
    Rectangle r = contentToTarget.transformRect(ownContentBounds());
    if (auto* kids = childList())
        for (const auto& child : *kids) r = r.united(child->boundsIn(child->contentMatrix().then(contentToTarget)));
    return r;
}

Rectangle DisplayObject::getBounds(const DisplayObject* target) const {
    if (target == this) return boundsIn(Matrix{});
    Matrix toTarget = concatenatedMatrix();
    // Goes up to the top of this tree, then down into the target, so both objects need to share
    // the same top.
    if (target) toTarget = toTarget.then(target->concatenatedMatrix().inverted());
    return boundsIn(toTarget);
}

const Rectangle& DisplayObject::looseBounds() const {
    // A change in any tree makes the stamp stale. A subclass whose ownContentBounds() changes must
    // therefore call changed() or noteDisplayChange(), or hit tests go on using the old box.
    if (looseBoundsStamp_ == changeCount) return looseBounds_;
    // Children's boxes transformed whole: looser than getBounds, built from their own caches.
    Rectangle r = scrollRect_ ? *scrollRect_ : ownContentBounds();
    if (!scrollRect_)
        if (auto* kids = childList())
            for (const auto& c : *kids) r = r.united(c->contentMatrix().transformRect(c->looseBounds()));
    looseBounds_ = r;
    looseBoundsStamp_ = changeCount;
    return looseBounds_;
}

bool DisplayObject::mayContain(Point p) const {
    const Rectangle& b = looseBounds();
    return p.x >= b.x && p.x <= b.right() && p.y >= b.y && p.y <= b.bottom();
}

bool DisplayObject::hitTestObject(const DisplayObject& other) const {
    return getBounds(nullptr).intersects(other.getBounds(nullptr));
}

bool DisplayObject::hitTestPoint(double x, double y, bool shapeFlag) const {
    if (!shapeFlag) return getBounds(nullptr).contains(x, y);
    Point p{x, y};
    // hitShape() wants parent units; an object without a parent takes the stage point as it is.
    if (parent_) p = parent_->concatenatedMatrix().inverted().apply(p);
    return hitShape(p, false);
}

bool DisplayObject::clipsAllow(Point contentPoint) const {
    if (scrollRect_ && !scrollRect_->contains(contentPoint.x, contentPoint.y)) return false;
    if (mask_) {
        // The mask may sit in another branch, so the point travels up to the top and down into the
        // mask's parent. Visibility is not honoured there: a hidden mask still clips.
        Point global = concatenatedMatrix().apply(contentPoint);
        Point maskParent = mask_->parent_ ? mask_->parent_->concatenatedMatrix().inverted().apply(global) : global;
        if (!mask_->hitShape(maskParent, false)) return false;
    }
    return true;
}

bool DisplayObject::hitShape(Point parentPoint, bool honourVisible) const {
    if (honourVisible && !visible_) return false;
    Point local = contentMatrix().inverted().apply(parentPoint);
    // The cached box goes first, as it is cheap and rejects whole subtrees; the clip test may walk
    // another branch for the mask. Both also guard the children below.
    if (!mayContain(local) || !clipsAllow(local)) return false;
    if (ownContentHit(local)) return true;
    if (auto* kids = childList())
        for (auto it = kids->rbegin(); it != kids->rend(); ++it)
            if ((*it)->maskUses_ == 0 && (*it)->hitShape(local, honourVisible)) return true;
    return false;
}

void DisplayObject::setField(std::string_view name, std::any value) {
    auto it = fields_.find(name);
    if (it == fields_.end()) fields_.emplace(std::string(name), std::move(value));
    else it->second = std::move(value);
}

const std::any* DisplayObject::field(std::string_view name) const {
    auto it = fields_.find(name);
    return it == fields_.end() ? nullptr : &it->second;
}

void DisplayObject::deleteField(std::string_view name) {
    auto it = fields_.find(name);
    if (it != fields_.end()) fields_.erase(it);
}

namespace {

// any_cast matches the exact type only, so a bool, a short or a string gives nullopt.
std::optional<double> numberOf(const std::any& v) {
    if (auto* d = std::any_cast<double>(&v)) return *d;
    if (auto* f = std::any_cast<float>(&v)) return *f;
    if (auto* i = std::any_cast<int>(&v)) return *i;
    if (auto* l = std::any_cast<int64_t>(&v)) return double(*l);
    if (auto* u = std::any_cast<unsigned>(&v)) return *u;
    return std::nullopt;
}

}  // namespace

// Built-in names come first, so a dynamic field called "x" can't be read through here.
std::optional<double> DisplayObject::getNumber(std::string_view name) const {
    if (name == "x") return x();
    if (name == "y") return y();
    if (name == "scaleX") return scaleX();
    if (name == "scaleY") return scaleY();
    if (name == "rotation") return rotation();
    if (name == "alpha") return alpha_;
    if (name == "width") return width();
    if (name == "height") return height();
    if (const std::any* v = field(name)) return numberOf(*v);
    return std::nullopt;
}

bool DisplayObject::setNumber(std::string_view name, double value) {
    if (name == "x") setX(value);
    else if (name == "y") setY(value);
    else if (name == "scaleX") setScaleX(value);
    else if (name == "scaleY") setScaleY(value);
    else if (name == "rotation") setRotation(value);
    else if (name == "alpha") setAlpha(value);
    else if (name == "width") setWidth(value);
    else if (name == "height") setHeight(value);
    else {
        auto it = fields_.find(name);
        // Only a field that exists and is numeric is written; a new name returns false. The value
        // is stored as a double whatever the type was, so later typed reads must ask for double.
        if (it == fields_.end() || !numberOf(it->second)) return false;
        it->second = value;
    }
    return true;
}

}  // namespace rt
