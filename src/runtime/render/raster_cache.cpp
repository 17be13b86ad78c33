// The display renderer's raster cache: which raster each object shows, kept,
// changed in place, shared with equal content, drawn transformed while its
// transform changes, and dropped over the budget or when unused.
#include <algorithm>
#include <bit>
#include <cmath>
#include <unordered_set>

#include "runtime/render/display_renderer_internal.h"
#include "runtime/render/draw_rules.h"
#include "runtime/render/graphics_painter.h"

namespace rt {
namespace {

// Content needing more tiles than this at its scale draws straight to the target.
constexpr int64_t kMaxTiles = 4096;
// Frames an unused cache entry survives (an object taken off and put back soon keeps it).
constexpr uint64_t kCacheKeepFrames = 90;
// The caches are gone through for what to drop once in this many frames: every frame, going
// through every entry and tile cost more than drawing a small change.
constexpr uint64_t kCacheSweepFrames = 16;
// Over-budget eviction leaves this share of the budget filled, so that it does not run every frame.
constexpr size_t kEvictToEighths = 7;
// A raster is drawn transformed only while that scales it by at most this much either way;
// beyond, it would blur or alias too much, and the content is rasterised at the new scale.
constexpr double kMaxWarpScale = 2;

// Tiles keep their corners when a raster grows only right and down; content rasterised at
// another corner may differ in a rounding here and there.
bool grewRightOrDown(const PixelRect& from, const PixelRect& to) {
    return to.x0 == from.x0 && to.y0 == from.y0 && to.x1 >= from.x1 && to.y1 >= from.y1;
}

void mixDouble(uint64_t& h, double v) { mixDigest(h, std::bit_cast<uint64_t>(v)); }

// The largest and smallest factors by which a linear transform stretches lengths.
std::pair<double, double> stretchOf(const Matrix& m) {
    const double p = m.a * m.a + m.b * m.b, q = m.c * m.c + m.d * m.d, r = m.a * m.c + m.b * m.d;
    const double mean = (p + q) / 2, spread = std::sqrt((p - q) * (p - q) / 4 + r * r);
    return {std::sqrt(mean + spread), std::sqrt(std::max(mean - spread, 0.0))};
}

// Kinds, points and colours of vector commands: enough to tell most apart; equal digests are compared whole.
uint64_t commandsDigest(const std::vector<GraphicsCommand>& commands) {
    uint64_t h = commands.size();
    for (const GraphicsCommand& c : commands) {
        mixDigest(h, c.index());
        std::visit(
            [&h](const auto& v) {
                if constexpr (requires {
                                  v.x;
                                  v.y;
                              })
                    mixDouble(h, v.x), mixDouble(h, v.y);
                if constexpr (requires { v.rgb; }) mixDigest(h, v.rgb);
            },
            c);
    }
    return h;
}

// Where a tile of a raster lands.
struct ShownTile {
    int left, top;         // the tile's corner in the raster's box
    int deviceX, deviceY;  // that corner on the device
    PixelRect shown;       // the part of the raster the clip shows, device pixels
};

// Calls f(tile, where) for every tile of `raster`, placed for `contentToDevice`, that `clip` shows.
template <class RasterType, class F>
void forEachShownTile(RasterType& raster, const Matrix& contentToDevice, const Rectangle& clip, F&& f) {
    // Whole-pixel placement: the raster is reused as it was made.
    const PixelRect& box = raster.box;
    int x = int(std::lround(contentToDevice.tx)) + box.x0, y = int(std::lround(contentToDevice.ty)) + box.y0;
    PixelRect shown = PixelRect::around(clip).intersection({x, y, x + box.x1 - box.x0, y + box.y1 - box.y0});
    if (shown.isEmpty()) return;
    for (int row = (shown.y0 - y) / kTileSize; row * kTileSize < shown.y1 - y; ++row)
        for (int column = (shown.x0 - x) / kTileSize; column * kTileSize < shown.x1 - x; ++column) {
            int left = column * kTileSize, top = row * kTileSize;
            f(raster.tiles[size_t(row) * size_t(raster.columns) + size_t(column)],
              ShownTile{left, top, x + left, y + top, shown});
        }
}

}  // namespace

std::optional<DisplayRenderer::Placement> DisplayRenderer::placementOf(const Matrix& contentToDevice,
                                                                       const Rectangle& bounds) {
    Matrix linear{contentToDevice.a, contentToDevice.b, contentToDevice.c, contentToDevice.d, 0, 0};
    // One pixel of margin each side for antialiasing.
    PixelRect box = PixelRect::around(linear.transformRect(bounds), 1);
    int64_t columns = (box.x1 - box.x0 + kTileSize - 1) / kTileSize,
            rows = (box.y1 - box.y0 + kTileSize - 1) / kTileSize;
    if (columns * rows > kMaxTiles) return std::nullopt;
    return Placement{linear, box};
}

bool DisplayRenderer::prepareCached(const DisplayObject& object, const Matrix& contentToDevice, const Rectangle& clip,
                                    bool asMask, bool smoothing, double alpha, const Rectangle& bounds, Jobs& jobs,
                                    std::vector<Step>& steps) {
    std::optional<Placement> placement = placementOf(contentToDevice, bounds);
    if (!placement) return false;
    const Matrix& linear = placement->linear;
    const PixelRect& box = placement->box;
    uint64_t version = contentDigest(object);
    mixDigest(version, smoothing);

    const CacheKey key{&object, asMask};
    CacheEntry& entry = cache_[key];
    const bool sameOwner = entry.raster && !entry.owner.expired() && entry.owner.lock().get() == &object;
    if (!sameOwner) {
        entry.shownLinear = linear;
        entry.heldSince = int64_t(frame_) - kSettleFrames;
    } else if (entry.shownLinear != linear) {
        entry.shownLinear = linear;
        entry.heldSince = int64_t(frame_);
    }
    const bool sameScale = sameOwner && entry.raster->linear == linear;
    const bool sameRaster = sameScale && entry.raster->box == box;
    if (sameOwner && !sameRaster && entry.version == version && warps(entry, linear)) {
        // Drawn from the last raster, transformed, until the transform holds; so that what
        // shows is redrawn then, its place is kept, as the damage tracker bounds it.
        if (!entry.warped || entry.warped->linear != linear || entry.warped->box != box) {
            entry.warped = std::make_shared<Raster>(box, linear, asMask, smoothing, ledger_);
            entry.warped->source = entry.raster;
        }
        warped_[key] = Warp{PixelRect::around(contentToDevice.transformRect(bounds), kContentMargin),
                            entry.heldSince + kSettleFrames};
        entry.raster->lastUsed = frame_;
    } else {
        entry.warped.reset();
        if (!warped_.empty()) warped_.erase(key);
    }
    // A raster made while the transform changes is for this object alone, and goes with the transform.
    const bool settled = int64_t(frame_) - entry.heldSince >= kSettleFrames;
    if (!entry.warped && (!sameRaster || entry.version != version)) {
        const Graphics* graphics = object.ownGraphics();
        std::optional<Rectangle> changed, added, grown;
        if (sameRaster && graphics) {
            added = appendedShapesArea(entry.raster->commands, graphics->commands());
            if (!added && entry.raster->tiles.size() > 1)
                changed = appendedStrokeArea(entry.raster->commands, graphics->commands());
        } else if (sameScale && graphics && grewRightOrDown(entry.raster->box, box)) {
            grown = appendedShapesArea(entry.raster->commands, graphics->commands());
        }
        // Only a raster this object alone shows may change in place; a frame still being
        // composited lets go of it first.
        auto alone = [&] { return entry.raster.use_count() == 1 + long(entry.raster->listed); };
        if ((changed || added) && !alone() && releaseFrames_) releaseFrames_();
        if ((changed || added) && !alone()) changed.reset(), added.reset();
        if (changed || added) {
            // Strokes added: only the tiles they reach are made again. Shapes added: they are
            // drawn over the tiles they reach that are made already.
            unshare(entry.raster);
            Raster& raster = *entry.raster;
            PixelRect reach = PixelRect::around(linear.transformRect(changed ? *changed : *added), kContentMargin);
            for (size_t i = 0; i < raster.tiles.size(); ++i) {
                const PixelRect area = raster.tileRect(i);
                if (area.intersection(reach).isEmpty()) continue;
                if (changed || !raster.tiles[i].surface) raster.clearTile(i);
                else jobs.painted.push_back({&object, entry.raster, i, raster.commands.size()});
            }
            // Both only add to what the raster shows: the added commands are appended, not the list copied.
            const std::vector<GraphicsCommand>& now = graphics->commands();
            const std::vector<GraphicsCommand> tail(now.begin() + long(raster.commands.size()), now.end());
            const std::vector<uint64_t> versions = bitmapVersionsOf(tail);
            raster.bitmapVersions.insert(raster.bitmapVersions.end(), versions.begin(), versions.end());
            raster.commands.insert(raster.commands.end(), tail.begin(), tail.end());
        } else if (grown) {
            // Shapes added beyond the raster's right or bottom: a larger one takes its pixels, and
            // they are drawn over.
            entry.raster = grownRaster(object, entry.raster, box,
                                       PixelRect::around(linear.transformRect(*grown), kContentMargin), jobs.painted);
        } else if (graphics && settled) {
            entry.raster = sharedRaster(*graphics, asMask, smoothing, linear, box);
        } else {
            entry.raster = std::make_shared<Raster>(box, linear, asMask, smoothing, ledger_);
            if (graphics) {
                entry.raster->commands = graphics->commands();
                entry.raster->bitmapVersions = bitmapVersionsOf(entry.raster->commands);
            }
        }
        entry.owner = object.weak_from_this();
        entry.version = version;
    }
    entry.lastUsed = frame_;
    const RasterPtr& shown = entry.warped ? entry.warped : entry.raster;
    Raster& raster = *shown;
    raster.lastUsed = frame_;
    forEachShownTile(raster, contentToDevice, clip, [&](Tile& tile, const ShownTile& at) {
        const size_t index = size_t(&tile - raster.tiles.data());
        queueTile(object, shown, index, jobs);
        steps.push_back(TileStep{shown, index, at.deviceX, at.deviceY, at.shown, alpha});
    });
    return true;
}

bool DisplayRenderer::warps(const CacheEntry& entry, const Matrix& linear) const {
    if (int64_t(frame_) - entry.heldSince >= kSettleFrames) return false;
    auto [most, least] = stretchOf(entry.raster->linear.inverted().then(linear));
    return most <= kMaxWarpScale && least >= 1 / kMaxWarpScale;
}

std::vector<PixelRect> DisplayRenderer::takeSettled(const PixelRect& screen) {
    std::vector<PixelRect> settled;
    for (auto it = warped_.begin(); it != warped_.end();) {
        if (it->second.due > int64_t(frame_)) {
            ++it;
            continue;
        }
        if (PixelRect r = it->second.reach.intersection(screen); !r.isEmpty()) settled.push_back(r);
        it = warped_.erase(it);
    }
    return settled;
}

DisplayRenderer::RasterPtr DisplayRenderer::sharedRaster(const Graphics& graphics, bool asMask, bool smoothing,
                                                         const Matrix& linear, const PixelRect& box) {
    const std::vector<GraphicsCommand>& commands = graphics.commands();
    std::vector<uint64_t> versions = bitmapVersionsOf(commands);
    uint64_t digest = commandsDigest(commands);
    for (double v : {linear.a, linear.b, linear.c, linear.d}) mixDouble(digest, v);
    mixDigest(digest, uint64_t(asMask) * 2 + uint64_t(smoothing));
    for (uint64_t v : versions) mixDigest(digest, v);
    auto [first, last] = shared_.equal_range(digest);
    for (auto it = first; it != last; ++it) {
        const Raster& r = *it->second;
        if (r.linear == linear && r.asMask == asMask && r.smoothing == smoothing && r.bitmapVersions == versions &&
            r.commands == commands)
            return it->second;
    }
    auto raster = std::make_shared<Raster>(box, linear, asMask, smoothing, ledger_);
    raster->commands = commands;
    raster->bitmapVersions = std::move(versions);
    raster->digest = digest;
    raster->listed = true;
    shared_.emplace(digest, raster);
    return raster;
}

void DisplayRenderer::unshare(const RasterPtr& raster) {
    if (!raster->listed) return;
    auto [first, last] = shared_.equal_range(raster->digest);
    for (auto it = first; it != last; ++it)
        if (it->second == raster) {
            shared_.erase(it);
            break;
        }
    raster->listed = false;
}

void DisplayRenderer::endFrame() {
    ++frame_;
    if (cachedBytes() > budget_ && (evictedAt_ == 0 || frame_ - evictedAt_ >= kCacheSweepFrames)) evictToBudget();
    if (frame_ % kCacheSweepFrames != 0) return;
    // Tiles scrolled out of sight for a while are dropped, bounding large content to what shows.
    auto dropUnseenTiles = [this](Raster& raster) {
        if (raster.tiles.size() > 1)
            for (size_t i = 0; i < raster.tiles.size(); ++i)
                if (raster.tiles[i].queued && frame_ - raster.tiles[i].lastUsed > kCacheKeepFrames) raster.clearTile(i);
    };
    for (auto it = cache_.begin(); it != cache_.end();) {
        CacheEntry& entry = it->second;
        if (entry.owner.expired() || frame_ - entry.lastUsed > kCacheKeepFrames) {
            it = cache_.erase(it);
            continue;
        }
        dropUnseenTiles(*entry.raster);
        ++it;
    }
    // A raster no object shows is kept a while for content made again.
    for (auto it = shared_.begin(); it != shared_.end();) {
        Raster& raster = *it->second;
        if (it->second.use_count() == 1 && frame_ - raster.lastUsed > kCacheKeepFrames) {
            raster.listed = false;
            it = shared_.erase(it);
            continue;
        }
        dropUnseenTiles(raster);
        ++it;
    }
}

void DisplayRenderer::evictToBudget() {
    // The frame just prepared (frame_ - 1) may still be composited: the tiles it places stay.
    const uint64_t current = frame_ - 1;
    std::vector<std::pair<Raster*, size_t>> idle;
    std::unordered_set<const Raster*> seen;
    auto consider = [&](Raster& raster) {
        if (raster.bytes == 0 || !seen.insert(&raster).second) return;
        for (size_t i = 0; i < raster.tiles.size(); ++i)
            if (raster.tiles[i].bytes > 0 && raster.tiles[i].lastUsed < current) idle.emplace_back(&raster, i);
    };
    for (auto& [key, entry] : cache_) {
        consider(*entry.raster);
        if (entry.warped) consider(*entry.warped);
    }
    for (auto& [digest, raster] : shared_) consider(*raster);
    std::sort(idle.begin(), idle.end(), [](const auto& a, const auto& b) {
        return a.first->tiles[a.second].lastUsed < b.first->tiles[b.second].lastUsed;
    });
    const size_t target = budget_ / 8 * kEvictToEighths;
    for (auto [raster, i] : idle) {
        if (cachedBytes() <= target) break;
        raster->clearTile(i);
    }
    // Shared rasters left empty and shown by nothing are gone for good.
    for (auto it = shared_.begin(); it != shared_.end();) {
        if (it->second.use_count() == 1 && it->second->bytes == 0 && it->second->lastUsed < current) {
            it->second->listed = false;
            it = shared_.erase(it);
        } else {
            ++it;
        }
    }
    evictedAt_ = cachedBytes() > budget_ ? frame_ : 0;
}

size_t cacheBudgetFor(int width, int height, double megabytesAt1080x1920) {
    return size_t(megabytesAt1080x1920 * double(1 << 20) * double(width) * double(height) / (1080.0 * 1920.0));
}

}  // namespace rt
