#pragma once
// Rasterises a Graphics command list with Cairo in the context's current
// user space (the owner's local units).
#include <cairo.h>

#include "runtime/core/graphics.h"

namespace rt {

// `alpha` multiplies every fill and stroke (the owner's concatenated alpha).
void paintGraphics(cairo_t* cr, const Graphics& graphics, double alpha = 1);
// Every filled and stroked area opaque, whatever its colour, alpha or bitmap:
// the shape by which a mask clips.
void paintGraphicsCoverage(cairo_t* cr, const Graphics& graphics);

}  // namespace rt
