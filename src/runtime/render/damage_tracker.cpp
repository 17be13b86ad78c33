/*
 * Works out which screen rectangles need repainting by comparing digests and bounds of what is
 * drawn now with those of the frame before. DamageTracker::update walks the tree through
 * collectContent and collect, which call each other and append records of visible own content to
 * current_ in drawing order. compare then pairs those records with previous_ and gathers old and
 * new bounds where something differs, and mergeRects reduces them to a short list. The two record
 * lists swap at the end, so a call to update depends on the state the last one left.
 */
#include "runtime/render/damage_tracker.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numeric>

#include "runtime/core/bitmap.h"
#include "runtime/core/graphics.h"
#include "runtime/render/draw_rules.h"

namespace rt {
namespace {

void mixDouble(uint64_t& h, double v) { mixDigest(h, std::bit_cast<uint64_t>(v)); }

void mixMatrix(uint64_t& h, const Matrix& m) {
    for (double v : {m.a, m.b, m.c, m.d, m.tx, m.ty}) mixDouble(h, v);
}

// Alpha is left out here because it is multiplied down the tree and mixed into each record by
// collectContent.
void mixColorTransform(uint64_t& h, const ColorTransform& ct) {
    for (double v :
         {ct.redMultiplier, ct.greenMultiplier, ct.blueMultiplier, ct.redOffset, ct.greenOffset, ct.blueOffset})
        mixDouble(h, v);
}

// Indices into `sequence` of one longest strictly increasing subsequence.
std::vector<bool> longestIncreasing(const std::vector<int>& sequence) {
    std::vector<int> tails;  // index into sequence of the smallest tail of each length
    std::vector<int> before(sequence.size(), -1);
    // For 2, 0, 1 the 0 replaces the 2 as the best tail of length one, then 1 extends it, so the
    // result flags the last two entries.
    for (size_t i = 0; i < sequence.size(); ++i) {
        auto pos = std::lower_bound(tails.begin(), tails.end(), sequence[i],
                                    [&](int t, int v) { return sequence[size_t(t)] < v; });
        if (pos != tails.begin()) before[i] = *(pos - 1);
        if (pos == tails.end()) tails.push_back(int(i));
        else *pos = int(i);
    }
    std::vector<bool> in(sequence.size(), false);
    for (int i = tails.empty() ? -1 : tails.back(); i >= 0; i = before[size_t(i)]) in[size_t(i)] = true;
    return in;
}

}  // namespace

// The result depends on the order of the calls, so callers must mix the same values in the same
// sequence each frame. The shift brings high bits down, since multiplication carries changes only
// upward.
void mixDigest(uint64_t& h, uint64_t v) {
    h = (h ^ v) * 0x9E3779B97F4A7C15ull;
    h ^= h >> 29;
}

uint64_t contentDigest(const DisplayObject& o) {
    uint64_t h = 0;
    if (const Graphics* g = o.ownGraphics()) {
        mixDigest(h, g->version());
        return h;
    }
    // Text and bitmaps have no version of their own content apart from the
    // object's; and a bitmap's data replaced may come back at the same address.
    mixDigest(h, o.version());
    if (auto* b = dynamic_cast<const Bitmap*>(&o); b && b->bitmapData()) {
        mixDigest(h, reinterpret_cast<uintptr_t>(b->bitmapData().get()));
        mixDigest(h, b->bitmapData()->version());
    }
    return h;
}

// An empty rectangle is ignored rather than joined, so a default one at the origin can seed a
// running union.
PixelRect PixelRect::united(const PixelRect& o) const {
    if (isEmpty()) return o;
    if (o.isEmpty()) return *this;
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

PixelRect PixelRect::intersection(const PixelRect& o) const {
    PixelRect r{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    // One form for all empty results lets operator== treat them as equal.
    return r.isEmpty() ? PixelRect{} : r;
}

PixelRect PixelRect::around(const Rectangle& r, int margin) {
    if (r.isEmpty()) return {};
    // Far outside any screen; clamped so that the conversion stays defined.
    auto clamp = [](double v) { return std::clamp(v, -1e9, 1e9); };
    // Rounds outward: x 10.2 with right edge 15.7 and margin 1 gives 9 to 17.
    return {int(std::floor(clamp(r.x))) - margin, int(std::floor(clamp(r.y))) - margin,
            int(std::ceil(clamp(r.right()))) + margin, int(std::ceil(clamp(r.bottom()))) + margin};
}

std::vector<PixelRect> mergeRects(const std::vector<PixelRect>& rects, size_t maxRects) {
    std::vector<PixelRect> out;
    for (PixelRect r : rects) {
        if (r.isEmpty()) continue;
        // Absorb every kept rectangle that overlaps or costs little to join; joining may reach others.
        for (bool joined = true; joined;) {
            joined = false;
            for (size_t i = 0; i < out.size(); ++i) {
                PixelRect u = out[i].united(r);
                bool overlap = !out[i].intersection(r).isEmpty();
                // Two 10x10 squares side by side with a gap of 4 join, as the union of 240 is
                // within 250; with a gap of 6 the union is 260 and they stay apart.
                if (overlap || u.area() <= (out[i].area() + r.area()) * 5 / 4) {
                    r = u;
                    out.erase(out.begin() + std::ptrdiff_t(i));
                    joined = true;
                    // The grown rectangle has to be tested against all kept ones again, and the
                    // erase has shifted the indices.
                    break;
                }
            }
        }
        out.push_back(r);
        while (out.size() > maxRects) {
            // Join the pair whose union grows least.
            size_t bi = 0, bj = 1;
            int64_t best = INT64_MAX;
            for (size_t i = 0; i < out.size(); ++i)
                for (size_t j = i + 1; j < out.size(); ++j) {
                    int64_t growth = out[i].united(out[j]).area() - out[i].area() - out[j].area();
                    if (growth < best) best = growth, bi = i, bj = j;
                }
            out[bi] = out[bi].united(out[bj]);
            out.erase(out.begin() + std::ptrdiff_t(bj));
        }
    }
    // Mostly covered anyway: one pass over the whole is cheaper than several.
    PixelRect all;
    int64_t covered = 0;
    for (const PixelRect& r : out) all = all.united(r), covered += r.area();
    if (out.size() > 1 && covered * 2 >= all.area()) return {all};
    return out;
}

std::vector<PixelRect> DamageTracker::update(const DisplayObject& root, const Matrix& rootToDevice,
                                             const PixelRect& screen) {
    current_.clear();
    // Leads from the space at the top of root's tree to the device, for masks that may hang
    // elsewhere than under the object they mask.
    topToDevice_ = root.concatenatedMatrix().inverted().then(rootToDevice);
    Scope scope{{double(screen.x0), double(screen.y0), double(screen.x1 - screen.x0), double(screen.y1 - screen.y0)},
                0};
    // Enters below collect, so root's own visibility, alpha, transform and colour are not applied.
    collectContent(root, rootToDevice, 1, scope, nullptr);
    // Must run before the swap, while previous_ still holds the last frame. After a change of
    // screen the old bounds are no basis for comparison, so all of it is damaged.
    std::vector<PixelRect> damage = hasPrevious_ && screen == screen_ ? compare(screen) : std::vector{screen};
    previous_.swap(current_);
    hasPrevious_ = true;
    screen_ = screen;
    return damage;
}

void DamageTracker::collect(const DisplayObject& o, const Matrix& parentToDevice, double alpha, const Scope& scope,
                            uint64_t* maskDigest) {
    // The renderer's own rules for what it skips.
    const bool asMask = maskDigest != nullptr;
    // A mask counts for its shape alone: its visibility and alpha are ignored, and so are those of
    // everything below it, because maskDigest is handed down.
    if (!asMask && (!o.visible() || o.maskUseCount() > 0)) return;
    double a = asMask ? 1 : alpha * o.alpha();
    if (a <= 0) return;
    Matrix contentToDevice = o.contentMatrix().then(parentToDevice);
    if (!invertible(contentToDevice)) return;
    // A copy, so that the colour digest reaches this object's descendants but not its siblings.
    Scope inner = scope;
    if (!asMask && colorsTransformed(o.colorTransform())) mixColorTransform(inner.digest, o.colorTransform());
    collectContent(o, contentToDevice, a, inner, maskDigest);
}

void DamageTracker::collectContent(const DisplayObject& o, const Matrix& contentToDevice, double alpha, Scope scope,
                                   uint64_t* maskDigest) {
    if (const auto& scroll = o.scrollRect()) {
        Rectangle shown = contentToDevice.transformRect(*scroll);
        scope.clip = scope.clip.intersection(shown);
        if (scope.clip.isEmpty()) return;
        // The clip kept in scope is an upright rectangle, so the matrix and the scroll rectangle
        // go into the digest to catch changes such as a rotation that it would not show.
        mixMatrix(scope.digest, contentToDevice);
        for (double v : {scroll->x, scroll->y, scroll->width, scroll->height}) mixDouble(scope.digest, v);
    }
    if (o.mask() && !maskDigest) {
        // Content under a mask shows only inside the mask's bounds, and its
        // pixels depend on the mask's coverage.
        const DisplayObject& mask = *o.mask();
        Matrix parentToDevice = maskParentToDevice(mask, topToDevice_);
        // Collecting with a digest pointer adds no records; the mask's pieces are folded into this
        // one number, so a change in the mask alters the digest of all content under it.
        uint64_t coverage = 1;
        collect(mask, parentToDevice, 1, scope, &coverage);
        Rectangle maskBounds = mask.contentMatrix().then(parentToDevice).transformRect(mask.localBounds());
        PixelRect shown = PixelRect::around(maskBounds, kContentMargin);
        scope.clip = scope.clip.intersection(
            {double(shown.x0), double(shown.y0), double(shown.x1 - shown.x0), double(shown.y1 - shown.y0)});
        if (scope.clip.isEmpty()) return;
        mixDigest(scope.digest, coverage);
    }
    Rectangle own = o.ownContentBounds();
    if (!own.isEmpty()) {
        uint64_t digest = scope.digest;
        mixDigest(digest, contentDigest(o));
        mixMatrix(digest, contentToDevice);
        if (maskDigest) {
            mixDigest(digest, reinterpret_cast<uintptr_t>(&o));
            mixDigest(*maskDigest, digest);
        } else {
            PixelRect bounds = PixelRect::around(contentToDevice.transformRect(own), kContentMargin)
                                   .intersection(PixelRect::around(scope.clip, 1));
            mixDouble(digest, alpha);
            // A piece clipped away entirely gets no record; when it scrolls into view it counts as
            // new and damages its bounds.
            if (!bounds.isEmpty()) current_.push_back({&o, o.weak_from_this(), digest, bounds});
        }
    }
    // Children follow the object's own content, so current_ stands in drawing order, which compare
    // relies on.
    if (auto* children = o.childList())
        for (const DisplayObjectPtr& child : *children) collect(*child, contentToDevice, alpha, scope, maskDigest);
}

std::vector<PixelRect> DamageTracker::compare(const PixelRect& screen) const {
    // Pair each record with its previous self; an object gone meanwhile may have left its address to a new one.
    std::vector<int> partner(current_.size(), -1);
    std::vector<bool> paired(previous_.size(), false), kept(current_.size(), false);
    // Mostly the same objects draw in the same order as before: each pairs with the record at its place,
    // and no search or drawing order need be worked out.
    bool sameOrder = current_.size() == previous_.size();
    for (size_t i = 0; sameOrder && i < current_.size(); ++i)
        sameOrder = current_[i].object == previous_[i].object && !previous_[i].owner.expired();
    if (sameOrder) {
        std::iota(partner.begin(), partner.end(), 0);
        paired.assign(paired.size(), true);
        kept.assign(kept.size(), true);
    } else {
        std::unordered_map<const DisplayObject*, size_t> before;
        before.reserve(previous_.size());
        for (size_t i = 0; i < previous_.size(); ++i) before.emplace(previous_[i].object, i);
        std::vector<int> order;
        std::vector<size_t> orderOwner;
        for (size_t i = 0; i < current_.size(); ++i) {
            auto it = before.find(current_[i].object);
            // An expired owner means the old object is gone and its address reused, so the record
            // stays unpaired and both old and new bounds are damaged.
            if (it == before.end() || paired[it->second] || previous_[it->second].owner.expired()) continue;
            partner[i] = int(it->second);
            paired[it->second] = true;
            order.push_back(int(it->second));
            orderOwner.push_back(i);
        }
        // Records that kept their drawing order relative to each other: one longest run in the old order.
        std::vector<bool> inOrder = longestIncreasing(order);
        // Moving C to the front of A, B, C gives old places 2, 0, 1: A and B are kept, and C alone
        // is repainted for its order.
        for (size_t k = 0; k < order.size(); ++k) kept[orderOwner[k]] = inOrder[k];
    }

    std::vector<PixelRect> damage;
    for (size_t i = 0; i < current_.size(); ++i) {
        const Record& now = current_[i];
        if (partner[i] < 0) {
            damage.push_back(now.bounds);
            continue;
        }
        const Record& then = previous_[size_t(partner[i])];
        if (kept[i] && then.digest == now.digest && then.bounds == now.bounds) continue;
        damage.push_back(then.bounds);
        damage.push_back(now.bounds);
    }
    for (size_t j = 0; j < previous_.size(); ++j)
        if (!paired[j]) damage.push_back(previous_[j].bounds);
    for (PixelRect& r : damage) r = r.intersection(screen);
    return mergeRects(damage);
}

}  // namespace rt
