#pragma once
// Draws a display tree with Cairo. What an object draws itself (vector
// graphics, text, a scaled bitmap) is rasterised once per content version and
// scale, kept in tiles made as they come into sight, and composited at
// whole-pixel positions afterwards, as the original runtime's bitmap caching
// did; so a frame drawn in pieces (clipped to its damage) has exactly the
// pixels of one drawn whole. Vector content equal to content rasterised
// before at the same scale (an art symbol placed again, a screen built anew)
// reuses that raster. Everything is clipped to the target, so art far
// larger than the target costs no larger allocation. A mask clips by its
// geometry: whatever it fills or strokes counts fully, whatever the colour or
// alpha, and its own alpha and visibility do not matter. The groups of masks
// and colour transforms cover only where the mask, the content and the clip meet.
#include <cairo.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "runtime/core/bitmap_data.h"
#include "runtime/core/display_object.h"
#include "runtime/core/graphics.h"
#include "runtime/render/cairo_handles.h"
#include "runtime/render/damage_tracker.h"

namespace rt {

class WorkerPool;

class DisplayRenderer {
public:
    // Off draws every object straight to the target (for comparison); filtered
    // sampling then depends on the clip, so a frame drawn in pieces may differ
    // from one drawn whole by a shade here and there.
    void setCaching(bool on) { caching_ = on; }
    // Threads that rasterise new tiles; none means the caller alone.
    void setWorkers(WorkerPool* workers) { workers_ = workers; }

    // Draws `object`'s content with `contentToDevice` in place of its own transform
    // (its own visibility, alpha and colour are not applied; its children's are).
    void draw(cairo_t* cr, const DisplayObject& object, const Matrix& contentToDevice, bool smoothing);

    // Drawing in two steps, for a frame drawn in pieces on several threads at
    // once: `prepare` makes every raster drawing within `deviceClip` needs, and
    // `composite` then places them, within its context's clip inside
    // `deviceClip`, with the same object, transform and smoothing, while the
    // tree stays unchanged. Several `composite` calls into disjoint pixels may
    // run at once when `prepare` returned true; false means some content is
    // drawn uncached, so the pieces must be drawn one after another.
    bool prepare(const DisplayObject& object, const Matrix& contentToDevice, const Rectangle& deviceClip, bool smoothing);
    void composite(cairo_t* cr, const DisplayObject& object, const Matrix& contentToDevice, bool smoothing) const;

    // Drops cache entries not used for a while and those of dead objects.
    void endFrame();
    size_t cachedObjects() const { return cache_.size(); }
    // Cache tiles rasterised so far, to tell a reused raster from a remade one.
    uint64_t tilesDrawn() const { return tilesDrawn_; }

private:
    class Preparer;
    class Compositor;
    struct TileJob;
    struct CacheKey {
        const DisplayObject* object;
        bool asMask;  // a mask's raster is its coverage, not its picture
        bool operator==(const CacheKey&) const = default;
    };
    struct CacheKeyHash {
        size_t operator()(const CacheKey& k) const {
            return std::hash<const DisplayObject*>()(k.object) ^ size_t(k.asMask);
        }
    };
    struct Tile {
        CairoSurface surface;  // made when first shown; only read once painted
        PixelRect used;        // where its pixels are not fully transparent
        bool opaque = false;   // every pixel's alpha is full
        bool uniform = false;  // every pixel the same: the surface is that one pixel
        uint64_t lastUsed = 0;
    };
    // Content rasterised at one linear transform, in tiles.
    struct Raster {
        Raster(const PixelRect& box, const Matrix& linear, bool asMask, bool smoothing);
        // Tile `i`'s pixels relative to the content's origin.
        PixelRect tileRect(size_t i) const;

        PixelRect box;  // relative to the content's origin, device pixels
        int columns = 0;
        std::vector<Tile> tiles;  // row by row
        // For vector content: what the tiles show, and the bitmap versions its fills read.
        std::vector<GraphicsCommand> commands;
        std::vector<uint64_t> bitmapVersions;
        Matrix linear;  // content to device, no translation
        bool asMask, smoothing;
        bool listed = false;  // in the shared rasters, under `digest`
        uint64_t digest = 0;
        uint64_t lastUsed = 0;
    };
    using RasterPtr = std::shared_ptr<Raster>;
    struct CacheEntry {
        std::weak_ptr<const EventDispatcher> owner;
        uint64_t version = 0;
        RasterPtr raster;
        uint64_t lastUsed = 0;
    };

    // Where content within `bounds` is rasterised for `contentToDevice`: its linear part and its
    // box of pixels; nothing when it needs too many tiles to cache.
    struct Placement {
        Matrix linear;
        PixelRect box;
    };
    static std::optional<Placement> placementOf(const Matrix& contentToDevice, const Rectangle& bounds);
    // The cache entry of `object` brought up to date, and the tiles that `clip` shows of it queued
    // to be painted; false when it is too large to cache.
    bool prepareCached(const DisplayObject& object, const Matrix& contentToDevice, const Rectangle& clip,
                       bool asMask, bool smoothing, const Rectangle& bounds, std::vector<TileJob>& jobs);
    void paintTiles(const std::vector<TileJob>& jobs);
    // False when the content is too large to cache at this scale.
    bool compositeCached(cairo_t* cr, const DisplayObject& object, const Matrix& contentToDevice,
                         const Rectangle& clip, bool asMask, double alpha, const Rectangle& bounds) const;

    // Vector content equal to content rasterised before (an art symbol placed
    // again, a screen built anew) at the same transform reuses that raster.
    RasterPtr sharedRaster(const Graphics& graphics, bool asMask, bool smoothing, const Matrix& linear,
                           const PixelRect& box);
    // Its content changes in place: no longer offered for reuse.
    void unshare(const RasterPtr& raster);

    std::unordered_map<CacheKey, CacheEntry, CacheKeyHash> cache_;
    std::unordered_multimap<uint64_t, RasterPtr> shared_;
    uint64_t frame_ = 0;
    uint64_t tilesDrawn_ = 0;
    bool caching_ = true;
    WorkerPool* workers_ = nullptr;
};

// Draws own vector, bitmap or text content of an object in the context's user
// space; as a mask, its coverage in opaque black (a bitmap by its rectangle).
void paintOwnContent(cairo_t* cr, const DisplayObject& object, double alpha, bool smoothing, bool asMask = false);

}  // namespace rt
