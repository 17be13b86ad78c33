// The display renderer's tree walk: what shows, where, in which order, through
// which clips and groups; and preparing a frame along it.
#include <optional>

#include "runtime/core/display_object_container.h"
#include "runtime/render/display_renderer_internal.h"
#include "runtime/render/draw_rules.h"

namespace rt {
namespace {

// The part of `clip` that content within `bounds` (device pixels) can touch,
// whole pixels, so that a group drawn there composites exactly as a larger one.
Rectangle boundedClip(const Rectangle& clip, const Rectangle& bounds) {
    return PixelRect::around(clip).intersection(PixelRect::around(bounds, kContentMargin)).toRectangle();
}

Pass firstPass(const DisplayObject& object, const Matrix& toDevice, const Rectangle& clip, bool smoothing) {
    // concatenatedMatrix maps the content to the tree's top; its inverse brings the top back.
    return Pass{object.concatenatedMatrix().inverted().then(toDevice), clip, smoothing};
}

// A context's drawing in device space: the context's own matrix is the caller's business.
struct Target {
    Matrix toDevice;
    Rectangle clip;
};

Target targetOf(cairo_t* cr, const Matrix& contentToUser) {
    double x1, y1, x2, y2;
    cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
    Matrix base = currentMatrix(cr);
    return {contentToUser.then(base), base.transformRect({x1, y1, x2 - x1, y2 - y1})};
}

// The walk that preparing and compositing share: what shows, where, in which
// order, through which clips and groups. The visitor does the work in
//   colorGroup(clip, colorTransform, inside), scrolled(contentToDevice, scrollRect, inside),
//   masked(clip, content, coverage) and own(pass, object, contentToDevice, alpha, ownBounds).
template <class Visitor>
void walkObject(Visitor& v, const Pass& pass, const DisplayObject& object, const Matrix& parentToDevice, double alpha);

template <class Visitor>
void walkOwnAndChildren(Visitor& v, const Pass& pass, const DisplayObject& object, const Matrix& contentToDevice,
                        double alpha) {
    // Cached content lands on whole pixels with antialiasing around it, so it can touch pixels
    // just beyond its bounds: a clip's edge there must not cull it.
    Rectangle own = object.ownContentBounds();
    if (!own.isEmpty() && !boundedClip(pass.clip, contentToDevice.transformRect(own)).isEmpty())
        v.own(pass, object, contentToDevice, alpha, own);
    if (auto* container = dynamic_cast<const DisplayObjectContainer*>(&object))
        for (const DisplayObjectPtr& child : container->children()) walkObject(v, pass, *child, contentToDevice, alpha);
}

template <class Visitor>
void walkMasked(Visitor& v, const Pass& pass, const DisplayObject& object, const Matrix& contentToDevice,
                double alpha) {
    const DisplayObject& mask = *object.mask();
    Matrix maskToDevice = maskParentToDevice(mask, pass.topToDevice);
    // Content and coverage are grouped only where the mask and the content meet.
    Rectangle maskBounds = mask.contentMatrix().then(maskToDevice).transformRect(mask.localBounds());
    Rectangle contentBounds = contentToDevice.transformRect(object.localBounds());
    Pass group = pass;
    group.clip = boundedClip(boundedClip(pass.clip, maskBounds), contentBounds);
    if (group.clip.isEmpty()) return;
    // The mask clips by its shape wherever it stands in the tree.
    Pass coverage = group;
    coverage.asMask = true;
    v.masked(
        group.clip, [&] { walkOwnAndChildren(v, group, object, contentToDevice, alpha); },
        [&] { walkObject(v, coverage, mask, maskToDevice, 1); });
}

template <class Visitor>
void walkContent(Visitor& v, const Pass& pass, const DisplayObject& object, const Matrix& contentToDevice,
                 double alpha) {
    auto inside = [&](const Pass& inner) {
        if (object.mask() && !inner.asMask) walkMasked(v, inner, object, contentToDevice, alpha);
        else walkOwnAndChildren(v, inner, object, contentToDevice, alpha);
    };
    const std::optional<Rectangle>& scroll = object.scrollRect();
    if (!scroll) return inside(pass);
    // The scroll rectangle is in the content's own units, after the scroll offset.
    Pass inner = pass;
    inner.clip = pass.clip.intersection(contentToDevice.transformRect(*scroll));
    if (inner.clip.isEmpty()) return;
    v.scrolled(contentToDevice, *scroll, [&] { inside(inner); });
}

template <class Visitor>
void walkObject(Visitor& v, const Pass& pass, const DisplayObject& object, const Matrix& parentToDevice, double alpha) {
    bool asMask = pass.asMask;
    if (!object.visible() && !asMask) return;
    if (object.maskUseCount() > 0 && !asMask) return;
    double a = asMask ? 1 : alpha * object.alpha();
    if (a <= 0) return;
    Matrix contentToDevice = object.contentMatrix().then(parentToDevice);
    if (!invertible(contentToDevice)) return;
    // No culling by a subtree's bounds here: they cost a walk of the subtree
    // each; own content is culled where it is drawn.
    const ColorTransform& ct = object.colorTransform();
    if (asMask || !colorsTransformed(ct)) return walkContent(v, pass, object, contentToDevice, a);
    // The group covers only what the object can touch.
    Pass group = pass;
    group.clip = boundedClip(pass.clip, contentToDevice.transformRect(object.localBounds()));
    if (group.clip.isEmpty()) return;
    v.colorGroup(group.clip, ct, [&] { walkContent(v, group, object, contentToDevice, a); });
}

}  // namespace

// Brings the cache up to date for what a clip shows, lists the tiles to paint
// and records the steps that place them.
class DisplayRenderer::Preparer {
public:
    Preparer(DisplayRenderer& renderer, std::vector<Step>& steps) : renderer_(renderer), steps_(steps) {}

    template <class F>
    void colorGroup(const Rectangle& clip, const ColorTransform& ct, F&& inside) {
        size_t begin = open(GroupStep{clip});
        inside();
        steps_.push_back(ColorGroupEnd{ct});
        close(begin);
    }
    template <class F>
    void scrolled(const Matrix& contentToDevice, const Rectangle& scroll, F&& inside) {
        size_t begin = open(ClipStep{contentToDevice, scroll, contentToDevice.transformRect(scroll)});
        inside();
        steps_.push_back(ClipEnd{});
        close(begin);
    }
    template <class F, class G>
    void masked(const Rectangle& clip, F&& content, G&& coverage) {
        size_t begin = open(GroupStep{clip});
        content();
        steps_.push_back(MaskCoverage{});
        coverage();
        steps_.push_back(MaskEnd{});
        close(begin);
    }
    void own(const Pass& pass, const DisplayObject& object, const Matrix& contentToDevice, double alpha,
             const Rectangle& bounds) {
        if (renderer_.caching_ && renderer_.prepareCached(object, contentToDevice, pass.clip, pass.asMask,
                                                          pass.smoothing, alpha, bounds, jobs_, steps_))
            return;
        steps_.push_back(UncachedStep{&object, contentToDevice, pass.clip, bounds, alpha, pass.smoothing, pass.asMask});
        piecewise_ = false;
    }

    const Jobs& jobs() const { return jobs_; }
    bool piecewise() const { return piecewise_; }

private:
    size_t open(Step step) {
        steps_.push_back(std::move(step));
        return steps_.size() - 1;
    }
    // The opening step learns where its steps end, so that compositing elsewhere can pass over them.
    void close(size_t begin) {
        std::visit(
            [this](auto& s) {
                if constexpr (requires { s.end; }) s.end = steps_.size();
            },
            steps_[begin]);
    }

    DisplayRenderer& renderer_;
    std::vector<Step>& steps_;
    Jobs jobs_;
    bool piecewise_ = true;
};

void DisplayRenderer::draw(cairo_t* cr, const DisplayObject& object, const Matrix& contentToDevice, bool smoothing) {
    Target target = targetOf(cr, contentToDevice);
    Frame frame;
    prepare(frame, object, target.toDevice, target.clip, smoothing);
    composite(cr, frame);
}

void DisplayRenderer::prepare(Frame& frame, const DisplayObject& object, const Matrix& contentToDevice,
                              const Rectangle& deviceClip, bool smoothing) {
    frame.clear();
    Preparer preparer(*this, frame.steps_);
    walkContent(preparer, firstPass(object, contentToDevice, deviceClip, smoothing), object, contentToDevice, 1);
    paintTiles(preparer.jobs().painted);
    paintTiles(preparer.jobs().sampled);
    tilesDrawn_ += preparer.jobs().painted.size();
    tilesTransformed_ += preparer.jobs().sampled.size();
    frame.inPieces_ = preparer.piecewise();
}

}  // namespace rt
