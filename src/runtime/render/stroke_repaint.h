#pragma once
// Repaints in place what lines added to a round stroke change. A stroke with
// round caps and joints paints only within half its thickness of its lines, so
// lines added change only the rows their outline crosses; those rows are
// repainted whole, stroking only the lines that reach them, and get exactly the
// pixels of the whole list painted at once.
#include <cairo.h>

#include <vector>

#include "runtime/core/graphics.h"

namespace rt {

// True when `commands` is one stroke with round caps and joints and a
// thickness: its styles, then moves and lines, those from `from` on lines only.
bool repaintsAppendedLines(const std::vector<GraphicsCommand>& commands, size_t from);

// `cr`'s target shows `commands` before `from`, painted in the context's user
// space (as `paintGraphics` does, or as `paintGraphicsCoverage` does when
// `coverage`); afterwards it shows all of them. Only when
// `repaintsAppendedLines(commands, from)`.
void repaintAppendedLines(cairo_t* cr, const std::vector<GraphicsCommand>& commands, size_t from, bool coverage);

}  // namespace rt
