#pragma once
// Finds the device pixels that can differ between two frames of a display
// tree. Each frame it records every piece of own content that would be drawn:
// its device bounds (clipped by scroll rectangles and masks above it) and a
// digest of everything that decides its pixels (content version, transform,
// alpha, colour transforms, clips and mask coverage above it). Content that
// changed, appeared, went away or changed its drawing order damages its old
// and new bounds; nothing else does.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "runtime/core/display_object.h"
#include "runtime/core/geometry.h"

namespace rt {

// Whole device pixels, right and bottom exclusive.
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    bool isEmpty() const { return x1 <= x0 || y1 <= y0; }
    int64_t area() const { return isEmpty() ? 0 : int64_t(x1 - x0) * (y1 - y0); }
    PixelRect united(const PixelRect& o) const;
    PixelRect intersection(const PixelRect& o) const;
    bool operator==(const PixelRect&) const = default;
    Rectangle toRectangle() const { return {double(x0), double(y0), double(x1 - x0), double(y1 - y0)}; }
    // The pixels that a rectangle touches, `margin` more on every side.
    static PixelRect around(const Rectangle& r, int margin = 0);
};

// Few rectangles covering every given one, merging those that overlap or
// whose union wastes little; at most `maxRects` of them.
std::vector<PixelRect> mergeRects(const std::vector<PixelRect>& rects, size_t maxRects = 8);

// What decides the pixels of an object's own content apart from its placement:
// graphics version, text or bitmap version, bitmap identity.
uint64_t contentDigest(const DisplayObject& object);
void mixDigest(uint64_t& digest, uint64_t value);

class DamageTracker {
public:
    // Records what `root` draws under `rootToDevice` within `screen` and
    // returns the rectangles whose pixels may differ from the previous
    // recorded frame (all of `screen` after construction or `reset`).
    std::vector<PixelRect> update(const DisplayObject& root, const Matrix& rootToDevice, const PixelRect& screen);
    void reset() {
        previous_.clear();
        hasPrevious_ = false;
    }

private:
    struct Record {
        const DisplayObject* object;
        std::weak_ptr<const EventDispatcher> owner;  // tells a live object from a new one at the same address
        uint64_t digest;
        PixelRect bounds;
    };
    struct Scope {
        Rectangle clip;
        uint64_t digest;
    };

    void collect(const DisplayObject& o, const Matrix& parentToDevice, double alpha, const Scope& scope,
                 uint64_t* maskDigest);
    void collectContent(const DisplayObject& o, const Matrix& contentToDevice, double alpha, Scope scope,
                        uint64_t* maskDigest);
    std::vector<PixelRect> compare(const PixelRect& screen) const;

    Matrix topToDevice_;
    PixelRect screen_;
    std::vector<Record> previous_, current_;
    bool hasPrevious_ = false;
};

}  // namespace rt
