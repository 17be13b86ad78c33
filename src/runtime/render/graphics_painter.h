#pragma once
// Rasterises a Graphics command list with Cairo in the context's current
// user space (the owner's local units).
#include <cairo.h>

#include <optional>
#include <vector>

#include "runtime/core/graphics.h"

namespace rt {

// `alpha` multiplies every fill and stroke (the owner's concatenated alpha).
// Commands before `from` are passed over, as if the list began there.
void paintGraphics(cairo_t* cr, const Graphics& graphics, double alpha = 1, size_t from = 0);
// Every filled and stroked area opaque, whatever its colour, alpha or bitmap:
// the shape by which a mask clips.
void paintGraphicsCoverage(cairo_t* cr, const Graphics& graphics, size_t from = 0);

// Where `after` can paint differently from `before` (local units) when it only
// adds strokes to it: `before` followed by line styles, moves, lines and curves,
// with no fill open. Null when the change may reach further.
std::optional<Rectangle> appendedStrokeArea(const std::vector<GraphicsCommand>& before,
                                            const std::vector<GraphicsCommand>& after);
// Where `after` paints (local units) when it only adds filled closed shapes to
// `before`, beginning with a new fill or an end of fill, and neither strokes:
// `after`'s picture is then `before`'s with the added commands, painted on their
// own (`from` = `before`'s size), over it. Null otherwise.
std::optional<Rectangle> appendedShapesArea(const std::vector<GraphicsCommand>& before,
                                            const std::vector<GraphicsCommand>& after);

}  // namespace rt
