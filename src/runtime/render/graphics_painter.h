#pragma once
// Rasterises a Graphics command list with Cairo in the context's current
// user space (the owner's local units).
#include <cairo.h>

#include <optional>
#include <vector>

#include "runtime/core/graphics.h"

namespace rt {

// `alpha` multiplies every fill and stroke (the owner's concatenated alpha).
void paintGraphics(cairo_t* cr, const Graphics& graphics, double alpha = 1);
// Every filled and stroked area opaque, whatever its colour, alpha or bitmap:
// the shape by which a mask clips.
void paintGraphicsCoverage(cairo_t* cr, const Graphics& graphics);

// Where `after` can paint differently from `before` (local units) when it only
// adds strokes to it: `before` followed by line styles, moves, lines and curves,
// with no fill open. Null when the change may reach further.
std::optional<Rectangle> appendedStrokeArea(const std::vector<GraphicsCommand>& before,
                                            const std::vector<GraphicsCommand>& after);

}  // namespace rt
