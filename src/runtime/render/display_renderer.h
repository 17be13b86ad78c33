#pragma once
// Draws a display tree with Cairo. What an object draws itself (vector
// graphics, text, a scaled bitmap) is rasterised once per content version and
// scale, kept in tiles made as they come into sight, and composited at
// whole-pixel positions afterwards; so a frame drawn in pieces (clipped to
// its damage) has exactly the pixels of one drawn whole. Vector content equal to content rasterised
// before at the same scale (an art symbol placed again, a screen built anew)
// reuses that raster. While an object's scale or rotation changes from frame
// to frame, its last raster is drawn transformed (bilinear) instead, and its
// content is rasterised again once the transform has held a few frames. The
// cached rasters together stay within a byte budget, the least recently used
// going first. Everything is clipped to the target, so art far
// larger than the target costs no larger allocation. A mask clips by its
// geometry: whatever it fills or strokes counts fully, whatever the colour or
// alpha, and its own alpha and visibility do not matter. The groups of masks
// and colour transforms cover only where the mask, the content and the clip meet.
#include <cairo.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <variant>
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

    // Drawing in two steps, for a frame drawn in pieces on several threads:
    // `prepare` makes every raster that drawing within `deviceClip` needs and
    // records in `frame` how they are placed; `composite` places them within
    // its context's clip, in device pixels of its target. When the frame is
    // in pieces, compositing reads nothing of the tree, so several `composite`
    // calls into disjoint pixels may run at once, while the tree changes and
    // while the next frame is prepared. Otherwise some content is drawn
    // uncached from the tree, and the frame must be composited at once, in
    // one piece.
    class Frame;
    void prepare(Frame& frame, const DisplayObject& object, const Matrix& contentToDevice, const Rectangle& deviceClip,
                 bool smoothing);
    void composite(cairo_t* cr, const Frame& frame) const;
    // Called before a raster that a frame still being composited may hold is
    // changed in place: the caller lets go of its frames once they are done.
    void setReleaseFrames(std::function<void()> release) { releaseFrames_ = std::move(release); }

    // Ends a frame: drops tiles over the byte budget, least recently used first, and now and
    // then cache entries not used for a while and those of dead objects.
    void endFrame();
    // Bytes the cached rasters may hold; the tiles the frame just drawn places stay even beyond.
    void setCacheBudget(size_t bytes) { budget_ = bytes; }
    size_t cacheBudget() const { return budget_; }
    size_t cachedBytes() const { return size_t(std::max<int64_t>(*ledger_, 0)); }
    size_t cachedObjects() const { return cache_.size(); }

    // Content drawn transformed from an earlier raster, to be rasterised again once its
    // transform has held: true while there is any, and every frame counts for them.
    bool settling() const { return !warped_.empty(); }
    // Where content due to be rasterised again this frame lies, clipped to `screen`: a frame
    // drawn in pieces must redraw it. Called before the frame is prepared.
    std::vector<PixelRect> takeSettled(const PixelRect& screen);
    // Frames a changed transform must hold before its content is rasterised again.
    static constexpr int64_t kSettleFrames = 3;
    // Cache tiles rasterised so far, to tell a reused raster from a remade one.
    uint64_t tilesDrawn() const { return tilesDrawn_; }
    // Tiles made by transforming an earlier raster.
    uint64_t tilesTransformed() const { return tilesTransformed_; }

private:
    class Preparer;
    struct TileJob;
    struct Jobs;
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
        CairoSurface surface;          // made and painted by its job, off this thread; read once that is done
        bool queued = false;           // its job is listed: a raster shown twice in a frame gets one
        PixelRect used;                // where its pixels are not fully transparent
        bool opaque = false;           // every pixel's alpha is full
        bool uniform = false;          // every pixel the same: the surface is that one pixel
        size_t bytes = 0;              // what its surface holds, once counted
        int offsetX = 0, offsetY = 0;  // where the surface's corner lies in the tile
        uint64_t lastUsed = 0;
    };
    using Ledger = std::shared_ptr<std::atomic<int64_t>>;
    // Content rasterised at one linear transform, in tiles.
    struct Raster {
        Raster(const PixelRect& box, const Matrix& linear, bool asMask, bool smoothing, Ledger ledger);
        ~Raster();
        Raster(const Raster&) = delete;
        Raster& operator=(const Raster&) = delete;
        // Tile `i`'s pixels relative to the content's origin.
        PixelRect tileRect(size_t i) const;
        // Tile `i` painted: its bytes counted. Or dropped, to be made again when shown.
        void countTile(size_t i);
        void clearTile(size_t i);
        // For a transformed raster: its pixels to its source's, both relative to the content's origin.
        Matrix sourceMatrix() const;

        PixelRect box;  // relative to the content's origin, device pixels
        int columns = 0;
        std::vector<Tile> tiles;  // row by row
        // For vector content: what the tiles show, and the bitmap versions its fills read.
        std::vector<GraphicsCommand> commands;
        std::vector<uint64_t> bitmapVersions;
        // For content drawn transformed: the raster its tiles are sampled from, bilinear.
        std::shared_ptr<Raster> source;
        Matrix linear;  // content to device, no translation
        bool asMask, smoothing;
        bool listed = false;  // in the shared rasters, under `digest`
        uint64_t digest = 0;
        uint64_t lastUsed = 0;
        size_t bytes = 0;  // of its tiles
        Ledger ledger;     // the renderer's count of every raster's bytes
    };
    using RasterPtr = std::shared_ptr<Raster>;
    struct CacheEntry {
        std::weak_ptr<const EventDispatcher> owner;
        uint64_t version = 0;
        RasterPtr raster;
        RasterPtr warped;  // `raster` transformed to the transform shown, while that changes
        uint64_t lastUsed = 0;
        // The linear transform last drawn with and the frame it was first drawn in; a new
        // entry counts as held since long ago.
        Matrix shownLinear;
        int64_t heldSince = 0;
    };
    // Content drawn transformed from an earlier raster: where it lies on the device and the
    // frame its transform will have held long enough.
    struct Warp {
        PixelRect reach;
        int64_t due = 0;
    };

    // The steps of compositing, in order, in device pixels.
    struct TileStep {
        RasterPtr raster;
        size_t tile;
        int x, y;         // where the tile's corner lands
        PixelRect shown;  // what the clip showed of the raster
        double alpha;
    };
    struct GroupStep {  // a colour or mask group begins
        Rectangle clip;
        size_t end = 0;  // the step after its last
    };
    struct ColorGroupEnd {
        ColorTransform colors;
    };
    struct MaskCoverage {};  // the masked content ends and the mask's coverage begins
    struct MaskEnd {};
    struct ClipStep {  // a scroll rectangle
        Matrix contentToDevice;
        Rectangle rect, bounds;
        size_t end = 0;
    };
    struct ClipEnd {};
    struct UncachedStep {  // drawn from the tree
        const DisplayObject* object;
        Matrix contentToDevice;
        Rectangle clip, bounds;
        double alpha;
        bool smoothing, asMask;
    };
    using Step =
        std::variant<TileStep, GroupStep, ColorGroupEnd, MaskCoverage, MaskEnd, ClipStep, ClipEnd, UncachedStep>;

public:
    // A prepared frame's compositing, holding the rasters it places.
    class Frame {
    public:
        bool inPieces() const { return inPieces_; }
        void clear() { steps_.clear(); }

    private:
        friend class DisplayRenderer;
        std::vector<Step> steps_;
        bool inPieces_ = true;
    };

private:
    static void compositeTile(cairo_t* cr, const TileStep& step, const PixelRect& clip);
    static void paintUncached(cairo_t* cr, const UncachedStep& step);

    // Where content within `bounds` is rasterised for `contentToDevice`: its linear part and its
    // box of pixels; nothing when it needs too many tiles to cache.
    struct Placement {
        Matrix linear;
        PixelRect box;
    };
    static std::optional<Placement> placementOf(const Matrix& contentToDevice, const Rectangle& bounds);
    // The cache entry of `object` brought up to date, and the tiles that `clip` shows of it queued
    // to be painted; false when it is too large to cache.
    bool prepareCached(const DisplayObject& object, const Matrix& contentToDevice, const Rectangle& clip, bool asMask,
                       bool smoothing, double alpha, const Rectangle& bounds, Jobs& jobs, std::vector<Step>& steps);
    // Whether the entry's raster may stand in for one at `linear` this frame: the transform
    // changed a moment ago and scales the raster by no more than a factor of two either way.
    bool warps(const CacheEntry& entry, const Matrix& linear) const;
    // Lists tile `tile` of `raster` to be painted unless it is (or is being) already; a
    // transformed raster's tile also lists the tiles of its source that it samples.
    void queueTile(const DisplayObject& object, const RasterPtr& raster, size_t tile, Jobs& jobs);
    void paintTiles(const std::vector<TileJob>& jobs);
    // A tile of a transformed raster, `area` of its pixels, is sampled from parts of its source's
    // tiles: each one's tile, the part of it read and the part of this tile written.
    struct SampledPart {
        size_t tile;
        PixelRect read, written;
    };
    static std::vector<SampledPart> sampledParts(const Raster& raster, const PixelRect& area);
    static void sampleSource(cairo_t* cr, const Raster& raster, const PixelRect& area,
                             const std::vector<SampledPart>& parts);
    // Drops tiles the frame just prepared does not place, least recently used first, until the
    // cache is within its budget.
    void evictToBudget();
    // Vector content equal to content rasterised before (an art symbol placed
    // again, a screen built anew) at the same transform reuses that raster.
    RasterPtr sharedRaster(const Graphics& graphics, bool asMask, bool smoothing, const Matrix& linear,
                           const PixelRect& box);
    // Its content changes in place: no longer offered for reuse.
    void unshare(const RasterPtr& raster);
    // A larger raster for `object`, whose shapes added to what `old` shows reach beyond it (within
    // `reach`, device pixels): its tiles take `old`'s pixels and have the added shapes drawn over.
    RasterPtr grownRaster(const DisplayObject& object, const RasterPtr& old, const PixelRect& box,
                          const PixelRect& reach, std::vector<TileJob>& jobs);
    // Calls f(tile index) for each tile of `raster` that meets `area` (relative to the content's origin).
    template <class F>
    static void forEachTileWithin(const Raster& raster, const PixelRect& area, F&& f);
    // A surface of `area`'s pixels as `raster`'s made tiles hold them (transparent beyond its box).
    static CairoSurface pixelsOf(const Raster& raster, const PixelRect& area);

    std::function<void()> releaseFrames_;
    std::unordered_map<CacheKey, CacheEntry, CacheKeyHash> cache_;
    std::unordered_multimap<uint64_t, RasterPtr> shared_;
    std::unordered_map<CacheKey, Warp, CacheKeyHash> warped_;
    Ledger ledger_ = std::make_shared<std::atomic<int64_t>>(0);
    size_t budget_ = size_t(64) << 20;
    uint64_t evictedAt_ = 0;  // the frame over-budget eviction last fell short (all in use)
    uint64_t frame_ = 0;
    uint64_t tilesDrawn_ = 0;
    uint64_t tilesTransformed_ = 0;
    bool caching_ = true;
    WorkerPool* workers_ = nullptr;
};

// The cache budget for a device of `width` x `height` pixels: `megabytesAt1080x1920`
// for a 1080 x 1920 screen, scaled with the pixels.
size_t cacheBudgetFor(int width, int height, double megabytesAt1080x1920 = 64);

// Draws own vector, bitmap or text content of an object in the context's user
// space; as a mask, its coverage in opaque black (a bitmap by its rectangle).
void paintOwnContent(cairo_t* cr, const DisplayObject& object, double alpha, bool smoothing, bool asMask = false);

}  // namespace rt
