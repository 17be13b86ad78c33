/*
 * Finds display objects by slash-separated paths, measures how much of an object can show on the
 * stage, and prints a tree as indented text. A search splits the path, looks for the first segment
 * at any depth below the root, then follows the remaining segments strictly from parent to child.
 * The functions read the tree and keep no state between calls.
 */
#include "runtime/render/display_path.h"

#include <cmath>
#include <functional>
#include <sstream>
#include <vector>

#include "runtime/core/display_object_container.h"
#include "runtime/core/movie_clip.h"

namespace rt {
namespace {

// Empty segments are dropped, so "/a//b/" gives a and b. The views point into path, which must
// outlive them.
std::vector<std::string_view> segmentsOf(std::string_view path) {
    std::vector<std::string_view> out;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string_view seg =
            path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (!seg.empty()) out.push_back(seg);
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return out;
}

// A star stands for exactly one level, not for a run of levels.
bool matches(const DisplayObject& o, std::string_view seg) {
    return seg == "*" || o.name() == seg || o.className() == seg;
}

const std::vector<DisplayObjectPtr>* childrenOf(const DisplayObject& o) {
    auto* c = dynamic_cast<const DisplayObjectContainer*>(&o);
    return c ? &c->children() : nullptr;
}

// The rest of the path, child by child, first match in display order.
DisplayObjectPtr matchRest(const DisplayObjectPtr& at, const std::vector<std::string_view>& segs, size_t i) {
    if (i == segs.size()) return at;
    const auto* kids = childrenOf(*at);
    if (!kids) return nullptr;
    // A child that matches but leads nowhere is given up and the next one tried.
    for (const DisplayObjectPtr& child : *kids)
        if (matches(*child, segs[i]))
            if (DisplayObjectPtr found = matchRest(child, segs, i + 1)) return found;
    return nullptr;
}

// Expects at least one segment, which findByPath checks. For menu/ok, a menu without a direct
// child ok does not end the search: it goes on inside that menu and then among its later siblings.
DisplayObjectPtr searchAnywhere(const DisplayObject& under, const std::vector<std::string_view>& segs) {
    const auto* kids = childrenOf(under);
    if (!kids) return nullptr;
    for (const DisplayObjectPtr& child : *kids) {
        if (matches(*child, segs[0]))
            if (DisplayObjectPtr found = matchRest(child, segs, 1)) return found;
        if (DisplayObjectPtr found = searchAnywhere(*child, segs)) return found;
    }
    return nullptr;
}

std::string number(double v) {
    std::ostringstream s;
    s << std::round(v * 10) / 10;
    return s.str();
}

}  // namespace

DisplayObjectPtr findByPath(const DisplayObject& root, std::string_view path) {
    std::vector<std::string_view> segs = segmentsOf(path);
    if (segs.empty()) return nullptr;
    return searchAnywhere(root, segs);
}

Rectangle visibleStageRect(const DisplayObject& object, const Stage& stage) {
    if (object.stage() != &stage) return {};
    Rectangle area = object.getBounds(nullptr);
    for (const DisplayObject* o = &object; o; o = o->parent()) {
        if (!o->visible()) return {};
        if (o->scrollRect()) area = area.intersection(o->concatenatedMatrix().transformRect(*o->scrollRect()));
        // Only the mask's bounds count, so the result can be larger than what its shape lets
        // through.
        if (o->mask()) area = area.intersection(o->mask()->getBounds(nullptr));
    }
    // The screen is brought from device pixels into stage coordinates before the areas are
    // intersected.
    Rectangle screen = stage.stageToDevice().inverted().transformRect(
        {0, 0, double(stage.fullScreenWidth()), double(stage.fullScreenHeight())});
    return area.intersection(screen);
}

std::string describeTree(const DisplayObject& root) {
    std::ostringstream out;
    // A std::function rather than auto, so that the lambda can call itself by name.
    std::function<void(const DisplayObject&, int)> walk = [&](const DisplayObject& o, int depth) {
        out << std::string(size_t(depth) * 2, ' ') << o.className();
        if (!o.name().empty()) out << " \"" << o.name() << "\"";
        if (auto* clip = dynamic_cast<const MovieClip*>(&o))
            out << " frame " << clip->currentFrame() << "/" << clip->totalFrames();
        out << (o.visible() ? " visible" : " hidden");
        Rectangle b = o.getBounds(nullptr);
        out << " [" << number(b.x) << ", " << number(b.y) << ", " << number(b.width) << " x " << number(b.height)
            << "]\n";
        if (const auto* kids = childrenOf(o))
            for (const DisplayObjectPtr& child : *kids) walk(*child, depth + 1);
    };
    walk(root, 0);
    return out.str();
}

}  // namespace rt
