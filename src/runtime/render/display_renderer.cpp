#include "runtime/render/display_renderer.h"

#include <pango/pangocairo.h>

#include <bit>
#include <cmath>

#include "runtime/core/bitmap.h"
#include "runtime/core/display_object_container.h"
#include "runtime/core/shape.h"
#include "runtime/core/sprite.h"
#include "runtime/core/text_field.h"
#include "runtime/render/bitmap_painter.h"
#include "runtime/render/damage_tracker.h"
#include "runtime/render/draw_rules.h"
#include "runtime/render/graphics_painter.h"

namespace rt {
namespace {

// Cached rasters are kept in tiles of this many pixels square, each made when
// first seen, so that content larger than the screen costs only what shows.
constexpr int kTileSize = 256;
// Content needing more tiles than this at its scale draws straight to the target.
constexpr int64_t kMaxTiles = 4096;
// Frames an unused cache entry survives (an object taken off and put back soon keeps it).
constexpr uint64_t kCacheKeepFrames = 90;
// Device coordinates beyond this overflow Cairo's fixed-point paths; content
// reaching further is drawn at a reduced scale and stretched back.
constexpr double kSafeExtent = double(1 << 22);

void setMatrix(cairo_t* cr, const Matrix& m) {
    cairo_matrix_t cm = toCairo(m);
    cairo_set_matrix(cr, &cm);
}

Rectangle toRectangle(const PixelRect& r) { return {double(r.x0), double(r.y0), double(r.x1 - r.x0), double(r.y1 - r.y0)}; }

// The part of `clip` that content within `bounds` (device pixels) can touch,
// whole pixels, so that a group drawn there composites exactly as a larger one.
Rectangle boundedClip(const Rectangle& clip, const Rectangle& bounds) {
    return toRectangle(PixelRect::around(clip).intersection(PixelRect::around(bounds, kContentMargin)));
}

// Clips to a device rectangle; the caller restores.
void clipTo(cairo_t* cr, const Rectangle& r) {
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_rectangle(cr, r.x, r.y, r.width, r.height);
    cairo_clip(cr);
}

void paintText(cairo_t* cr, const TextField& field, double alpha, bool asMask) {
    if (field.text().empty()) return;
    cairo_save(cr);
    // The box clips its text.
    Rectangle box = field.ownContentBounds();
    cairo_rectangle(cr, box.x, box.y, box.width, box.height);
    cairo_clip(cr);
    PangoLayoutPtr layout = field.createLayout(cr);
    uint32_t c = asMask ? 0 : field.format().color;
    cairo_set_source_rgba(cr, ((c >> 16) & 255) / 255.0, ((c >> 8) & 255) / 255.0, (c & 255) / 255.0, alpha);
    Point origin = field.textOrigin();
    cairo_move_to(cr, origin.x, origin.y);
    pango_cairo_show_layout(cr, layout.get());
    cairo_restore(cr);
}

// Colour offsets and multipliers other than alpha, applied to a premultiplied image in place.
void applyColorTransform(cairo_surface_t* surface, const ColorTransform& ct) {
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    if (!data) return;
    int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    int stride = cairo_image_surface_get_stride(surface);
    auto channel = [](uint32_t v, double mul, double off) {
        return uint32_t(std::clamp(std::lround(v * mul + off), 0L, 255L));
    };
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + size_t(y) * size_t(stride));
        for (int x = 0; x < w; ++x) {
            if (row[x] == 0) continue;
            uint32_t p = unpremultiply(row[x]);
            uint32_t a = p >> 24;
            uint32_t r = channel((p >> 16) & 255, ct.redMultiplier, ct.redOffset);
            uint32_t g = channel((p >> 8) & 255, ct.greenMultiplier, ct.greenOffset);
            uint32_t b = channel(p & 255, ct.blueMultiplier, ct.blueOffset);
            row[x] = premultiply((a << 24) | (r << 16) | (g << 8) | b);
        }
    }
    cairo_surface_mark_dirty(surface);
}

uint32_t firstPixel(cairo_surface_t* surface) {
    return *reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(surface));
}

// The part of a raster that is not fully transparent, whether all of it is
// opaque, and whether every pixel is the same.
struct Coverage {
    PixelRect used;
    bool opaque = true;
    bool uniform = false;
};

Coverage coverageOf(cairo_surface_t* surface) {
    Coverage c;
    const unsigned char* data = cairo_image_surface_get_data(surface);
    int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    if (!data) return {{0, 0, w, h}, false};
    int stride = cairo_image_surface_get_stride(surface);
    const uint32_t corner = firstPixel(surface);
    uint32_t allAlpha = 0xFF000000, differs = 0;
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(stride));
        // Whole-row reductions first (they vectorise); the ends are searched only in rows that show.
        uint32_t any = 0, every = 0xFFFFFFFF;
        for (int x = 0; x < w; ++x) any |= row[x], every &= row[x], differs |= row[x] ^ corner;
        allAlpha &= every;
        if ((any >> 24) == 0) continue;
        int first = 0, last = w - 1;
        while ((row[first] >> 24) == 0) ++first;
        while ((row[last] >> 24) == 0) --last;
        c.used = c.used.united({first, y, last + 1, y + 1});
    }
    c.opaque = (allAlpha >> 24) == 255;
    c.uniform = differs == 0;
    return c;
}

// One pixel of `argb`, premultiplied, for a tile of a single colour.
CairoSurface onePixel(uint32_t argb) {
    CairoSurface pixel = newImageSurface(1, 1);
    if (!pixel) return pixel;
    *reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(pixel.get())) = argb;
    cairo_surface_mark_dirty(pixel.get());
    return pixel;
}

void mixDouble(uint64_t& h, double v) { mixDigest(h, std::bit_cast<uint64_t>(v)); }

// Versions of the bitmaps that vector content fills or strokes with, in order.
std::vector<uint64_t> bitmapVersionsOf(const std::vector<GraphicsCommand>& commands) {
    std::vector<uint64_t> versions;
    for (const GraphicsCommand& c : commands) {
        if (auto* f = std::get_if<FillBitmap>(&c); f && f->bitmap) versions.push_back(f->bitmap->version());
        if (auto* l = std::get_if<LineBitmapStyle>(&c); l && l->bitmap) versions.push_back(l->bitmap->version());
    }
    return versions;
}

// Kinds, points and colours of vector commands: enough to tell most apart; equal digests are compared whole.
uint64_t commandsDigest(const std::vector<GraphicsCommand>& commands) {
    uint64_t h = commands.size();
    for (const GraphicsCommand& c : commands) {
        mixDigest(h, c.index());
        std::visit(
            [&h](const auto& v) {
                if constexpr (requires { v.x; v.y; }) mixDouble(h, v.x), mixDouble(h, v.y);
                if constexpr (requires { v.rgb; }) mixDigest(h, v.rgb);
            },
            c);
    }
    return h;
}

}  // namespace

void paintOwnContent(cairo_t* cr, const DisplayObject& object, double alpha, bool smoothing, bool asMask) {
    if (asMask) alpha = 1;
    if (const Graphics* g = graphicsOf(object)) {
        if (asMask) paintGraphicsCoverage(cr, *g);
        else paintGraphics(cr, *g, alpha);
    }
    if (auto* bitmap = dynamic_cast<const Bitmap*>(&object); bitmap && bitmap->bitmapData()) {
        const BitmapData& data = *bitmap->bitmapData();
        if (asMask) {
            cairo_rectangle(cr, 0, 0, data.width(), data.height());
            cairo_set_source_rgba(cr, 0, 0, 0, 1);
            cairo_fill(cr);
        } else {
            paintBitmap(cr, data, bitmap->smoothing() || smoothing, alpha);
        }
    }
    if (auto* text = dynamic_cast<const TextField*>(&object)) paintText(cr, *text, alpha, asMask);
}

void DisplayRenderer::draw(cairo_t* cr, const DisplayObject& object, const Matrix& contentToDevice, bool smoothing) {
    double x1, y1, x2, y2;
    cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
    // Device space of the target: the context's own matrix is the caller's business.
    cairo_save(cr);
    Matrix base = currentMatrix(cr);
    Rectangle clip = base.transformRect({x1, y1, x2 - x1, y2 - y1});
    Matrix toDevice = contentToDevice.then(base);
    // concatenatedMatrix maps the content to the tree's top; its inverse brings the top back.
    Pass pass{cr, object.concatenatedMatrix().inverted().then(toDevice), clip, smoothing};
    drawContent(pass, object, toDevice, 1);
    cairo_restore(cr);
}

void DisplayRenderer::drawObject(const Pass& pass, const DisplayObject& object, const Matrix& parentToDevice,
                                 double alpha) {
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
    if (!asMask && colorsTransformed(ct)) {
        // The group covers only what the object can touch.
        Pass group = pass;
        group.clip = boundedClip(pass.clip, contentToDevice.transformRect(object.localBounds()));
        if (group.clip.isEmpty()) return;
        clipTo(pass.cr, group.clip);
        cairo_push_group(pass.cr);
        drawContent(group, object, contentToDevice, a);
        CairoPattern pixels(cairo_pop_group(pass.cr));
        cairo_surface_t* surface = nullptr;
        if (cairo_pattern_get_surface(pixels.get(), &surface) == CAIRO_STATUS_SUCCESS &&
            cairo_surface_get_type(surface) == CAIRO_SURFACE_TYPE_IMAGE)
            applyColorTransform(surface, ct);
        cairo_set_source(pass.cr, pixels.get());
        cairo_paint(pass.cr);
        cairo_restore(pass.cr);
        return;
    }
    drawContent(pass, object, contentToDevice, a);
}

void DisplayRenderer::drawContent(const Pass& pass, const DisplayObject& object, const Matrix& contentToDevice,
                                  double alpha) {
    Pass inner = pass;
    bool clipped = false;
    if (const auto& scroll = object.scrollRect()) {
        // The scroll rectangle is in the content's own units, after the scroll offset.
        Matrix m = contentToDevice;
        inner.clip = pass.clip.intersection(m.transformRect(*scroll));
        if (inner.clip.isEmpty()) return;
        cairo_save(pass.cr);
        setMatrix(pass.cr, m);
        cairo_rectangle(pass.cr, scroll->x, scroll->y, scroll->width, scroll->height);
        cairo_identity_matrix(pass.cr);
        cairo_clip(pass.cr);
        clipped = true;
    }
    if (object.mask() && !pass.asMask) {
        drawMasked(inner, object, contentToDevice, alpha);
    } else {
        drawOwn(inner, object, contentToDevice, alpha);
        if (auto* container = dynamic_cast<const DisplayObjectContainer*>(&object))
            for (const DisplayObjectPtr& child : container->children())
                drawObject(inner, *child, contentToDevice, alpha);
    }
    if (clipped) cairo_restore(pass.cr);
}

void DisplayRenderer::drawMasked(const Pass& pass, const DisplayObject& object, const Matrix& contentToDevice,
                                 double alpha) {
    const DisplayObject& mask = *object.mask();
    Matrix maskToDevice = maskParentToDevice(mask, pass.topToDevice);
    // Content and coverage are grouped only where the mask and the content meet.
    Rectangle maskBounds = mask.contentMatrix().then(maskToDevice).transformRect(mask.localBounds());
    Rectangle contentBounds = contentToDevice.transformRect(object.localBounds());
    Pass group = pass;
    group.clip = boundedClip(boundedClip(pass.clip, maskBounds), contentBounds);
    if (group.clip.isEmpty()) return;
    clipTo(pass.cr, group.clip);

    cairo_push_group(pass.cr);
    drawOwn(group, object, contentToDevice, alpha);
    if (auto* container = dynamic_cast<const DisplayObjectContainer*>(&object))
        for (const DisplayObjectPtr& child : container->children())
            drawObject(group, *child, contentToDevice, alpha);
    CairoPattern content(cairo_pop_group(pass.cr));

    // The mask clips by its shape wherever it stands in the tree.
    Pass maskPass = group;
    maskPass.asMask = true;
    cairo_push_group(pass.cr);
    drawObject(maskPass, mask, maskToDevice, 1);
    CairoPattern coverage(cairo_pop_group(pass.cr));

    cairo_set_source(pass.cr, content.get());
    cairo_mask(pass.cr, coverage.get());
    cairo_restore(pass.cr);
}

void DisplayRenderer::drawOwn(const Pass& pass, const DisplayObject& object, const Matrix& contentToDevice,
                              double alpha) {
    Rectangle own = object.ownContentBounds();
    if (own.isEmpty()) return;
    if (!contentToDevice.transformRect(own).intersects(pass.clip)) return;
    if (caching_) {
        uint64_t version = contentDigest(object);
        mixDigest(version, pass.smoothing);
        if (drawCached(pass, object, contentToDevice, alpha, version, own)) return;
    }
    Rectangle device = contentToDevice.transformRect(own);
    double extent = std::max({std::abs(device.x), std::abs(device.y), std::abs(device.right()), std::abs(device.bottom())});
    if (extent > kSafeExtent) return drawReduced(pass, object, contentToDevice, alpha, extent / (kSafeExtent / 2));
    cairo_save(pass.cr);
    setMatrix(pass.cr, contentToDevice);
    paintOwnContent(pass.cr, object, alpha, pass.smoothing, pass.asMask);
    cairo_restore(pass.cr);
}

void DisplayRenderer::drawReduced(const Pass& pass, const DisplayObject& object, const Matrix& contentToDevice,
                                  double alpha, double factor) {
    // The visible part, rasterised at 1/factor of the scale into a small surface and stretched back.
    Rectangle reduced{pass.clip.x / factor, pass.clip.y / factor, pass.clip.width / factor, pass.clip.height / factor};
    int left = int(std::floor(reduced.x)) - 1, top = int(std::floor(reduced.y)) - 1;
    CairoSurface surface = newImageSurface(int(std::ceil(reduced.right())) + 1 - left,
                                           int(std::ceil(reduced.bottom())) + 1 - top);
    if (!surface) return;
    CairoContext cr(cairo_create(surface.get()));
    setMatrix(cr.get(), contentToDevice.then(Matrix::scaling(1 / factor, 1 / factor)).then(Matrix::translation(-left, -top)));
    paintOwnContent(cr.get(), object, 1, pass.smoothing, pass.asMask);
    cr.reset();
    cairo_surface_flush(surface.get());

    cairo_save(pass.cr);
    cairo_identity_matrix(pass.cr);
    CairoPattern pattern(cairo_pattern_create_for_surface(surface.get()));
    cairo_matrix_t toSurface = toCairo(Matrix::scaling(1 / factor, 1 / factor).then(Matrix::translation(-left, -top)));
    cairo_pattern_set_matrix(pattern.get(), &toSurface);
    cairo_pattern_set_filter(pattern.get(), CAIRO_FILTER_BILINEAR);
    cairo_pattern_set_extend(pattern.get(), CAIRO_EXTEND_PAD);
    cairo_set_source(pass.cr, pattern.get());
    cairo_rectangle(pass.cr, pass.clip.x, pass.clip.y, pass.clip.width, pass.clip.height);
    cairo_clip(pass.cr);
    cairo_paint_with_alpha(pass.cr, alpha);
    cairo_restore(pass.cr);
}

bool DisplayRenderer::drawCached(const Pass& pass, const DisplayObject& object, const Matrix& contentToDevice,
                                 double alpha, uint64_t version, const Rectangle& bounds) {
    Matrix linear{contentToDevice.a, contentToDevice.b, contentToDevice.c, contentToDevice.d, 0, 0};
    Rectangle area = linear.transformRect(bounds);
    // One pixel of margin each side for antialiasing.
    const PixelRect box = PixelRect::around(area, 1);
    const int width = box.x1 - box.x0, height = box.y1 - box.y0;
    if (int64_t((width + kTileSize - 1) / kTileSize) * ((height + kTileSize - 1) / kTileSize) > kMaxTiles) return false;

    CacheEntry& entry = cache_[CacheKey{&object, pass.asMask}];
    const bool sameRaster = entry.raster && !entry.owner.expired() && entry.owner.lock().get() == &object &&
                            entry.raster->linear == linear && entry.raster->box == box;
    if (!sameRaster || entry.version != version) {
        const Graphics* graphics = graphicsOf(object);
        std::optional<Rectangle> changed;
        // Only a raster this object alone shows may change in place.
        if (sameRaster && graphics && entry.raster->tiles.size() > 1 &&
            entry.raster.use_count() == 1 + long(entry.raster->listed))
            changed = appendedStrokeArea(entry.raster->commands, graphics->commands());
        if (changed) {
            // Strokes added: only the tiles they reach are made again.
            unshare(entry.raster);
            Raster& raster = *entry.raster;
            PixelRect reach = PixelRect::around(linear.transformRect(*changed), kContentMargin);
            for (size_t i = 0; i < raster.tiles.size(); ++i)
                if (!raster.tileRect(i).intersection(reach).isEmpty()) raster.tiles[i] = Tile{};
            raster.commands = graphics->commands();
            raster.bitmapVersions = bitmapVersionsOf(raster.commands);
        } else if (graphics) {
            entry.raster = sharedRaster(*graphics, pass, linear, box);
        } else {
            entry.raster = std::make_shared<Raster>(box, linear, pass.asMask, pass.smoothing);
        }
        entry.owner = object.weak_from_this();
        entry.version = version;
    }
    entry.lastUsed = frame_;
    Raster& raster = *entry.raster;
    raster.lastUsed = frame_;
    // Whole-pixel placement: the raster is reused as it was made.
    int x = int(std::lround(contentToDevice.tx)), y = int(std::lround(contentToDevice.ty));
    PixelRect shown = PixelRect::around(pass.clip).intersection({x + box.x0, y + box.y0, x + box.x1, y + box.y1});
    if (shown.isEmpty()) return true;
    x += box.x0, y += box.y0;
    for (int row = (shown.y0 - y) / kTileSize; row * kTileSize < shown.y1 - y; ++row) {
        for (int column = (shown.x0 - x) / kTileSize; column * kTileSize < shown.x1 - x; ++column) {
            Tile& tile = raster.tiles[size_t(row) * size_t(raster.columns) + size_t(column)];
            int tileX = column * kTileSize, tileY = row * kTileSize;
            if (!tile.surface) {
                tile.surface = newImageSurface(std::min(kTileSize, width - tileX), std::min(kTileSize, height - tileY));
                if (!tile.surface) continue;  // nothing to show
                CairoContext cr(cairo_create(tile.surface.get()));
                setMatrix(cr.get(), linear.then(Matrix::translation(-box.x0 - tileX, -box.y0 - tileY)));
                paintOwnContent(cr.get(), object, 1, pass.smoothing, pass.asMask);
                cr.reset();
                cairo_surface_flush(tile.surface.get());
                Coverage coverage = coverageOf(tile.surface.get());
                tile.used = coverage.used;
                tile.opaque = coverage.opaque;
                // A flat tile (a dimmer, a plain background) is kept as its one colour and filled with it.
                tile.uniform = coverage.uniform;
                if (tile.uniform) tile.surface = onePixel(firstPixel(tile.surface.get()));
                ++tilesDrawn_;
            }
            tile.lastUsed = frame_;
            // Only the tile's non-transparent part: over nothing changes nothing.
            PixelRect drawn = PixelRect{tile.used.x0 + x + tileX, tile.used.y0 + y + tileY, tile.used.x1 + x + tileX,
                                        tile.used.y1 + y + tileY}
                                  .intersection(shown);
            if (drawn.isEmpty()) continue;
            cairo_save(pass.cr);
            cairo_identity_matrix(pass.cr);
            cairo_set_source_surface(pass.cr, tile.surface.get(), x + tileX, y + tileY);
            if (tile.uniform) cairo_pattern_set_extend(cairo_get_source(pass.cr), CAIRO_EXTEND_REPEAT);
            cairo_rectangle(pass.cr, drawn.x0, drawn.y0, drawn.x1 - drawn.x0, drawn.y1 - drawn.y0);
            if (alpha >= 1) {
                // Over an opaque source leaves exactly the source: copying is the same and cheaper.
                if (tile.opaque) cairo_set_operator(pass.cr, CAIRO_OPERATOR_SOURCE);
                cairo_fill(pass.cr);
            } else {
                cairo_clip(pass.cr);
                cairo_paint_with_alpha(pass.cr, alpha);
            }
            cairo_restore(pass.cr);
        }
    }
    return true;
}

DisplayRenderer::Raster::Raster(const PixelRect& area, const Matrix& toDevice, bool coverage, bool smooth)
    : box(area), columns((area.x1 - area.x0 + kTileSize - 1) / kTileSize), linear(toDevice), asMask(coverage),
      smoothing(smooth) {
    tiles.resize(size_t(columns) * size_t((area.y1 - area.y0 + kTileSize - 1) / kTileSize));
}

PixelRect DisplayRenderer::Raster::tileRect(size_t i) const {
    int x = box.x0 + int(i % size_t(columns)) * kTileSize, y = box.y0 + int(i / size_t(columns)) * kTileSize;
    return PixelRect{x, y, x + kTileSize, y + kTileSize}.intersection(box);
}

DisplayRenderer::RasterPtr DisplayRenderer::sharedRaster(const Graphics& graphics, const Pass& pass,
                                                         const Matrix& linear, const PixelRect& box) {
    const std::vector<GraphicsCommand>& commands = graphics.commands();
    std::vector<uint64_t> versions = bitmapVersionsOf(commands);
    uint64_t digest = commandsDigest(commands);
    for (double v : {linear.a, linear.b, linear.c, linear.d}) mixDouble(digest, v);
    mixDigest(digest, uint64_t(pass.asMask) * 2 + uint64_t(pass.smoothing));
    for (uint64_t v : versions) mixDigest(digest, v);
    auto [first, last] = shared_.equal_range(digest);
    for (auto it = first; it != last; ++it) {
        const Raster& r = *it->second;
        if (r.linear == linear && r.asMask == pass.asMask && r.smoothing == pass.smoothing &&
            r.bitmapVersions == versions && r.commands == commands)
            return it->second;
    }
    auto raster = std::make_shared<Raster>(box, linear, pass.asMask, pass.smoothing);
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
    // Tiles scrolled out of sight for a while are dropped, bounding large content to what shows.
    auto dropUnseenTiles = [this](Raster& raster) {
        if (raster.tiles.size() > 1)
            for (Tile& tile : raster.tiles)
                if (tile.surface && frame_ - tile.lastUsed > kCacheKeepFrames) tile.surface.reset();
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

}  // namespace rt
