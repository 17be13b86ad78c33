/*
 * Finds what a stage point hits in two steps: named ancestors of the objects reported there are
 * collected, then a caller can test each candidate's own pixel.
 */
#include "com/screens/PixelPick.h"

#include <algorithm>

#include "runtime/core/bitmap_data.h"
#include "runtime/render/bitmap_draw.h"

namespace com::screens {

std::vector<rt::DisplayObjectPtr> PixelPick::findObjectsUnderPoint(const rt::DisplayObjectContainer& stage,
                                                                   rt::Point stagePoint,
                                                                   const std::vector<std::string>& names) {
    std::vector<rt::DisplayObjectPtr> candidates;
    for (const rt::DisplayObjectPtr& object : stage.getObjectsUnderPoint(stagePoint)) {
        // The climb starts at the parent, so a reported object's own name is not compared; the
        // nearest match ends it.
        for (rt::DisplayObjectContainer* up = object->parent(); up; up = up->parent()) {
            if (std::find(names.begin(), names.end(), up->name()) == names.end()) continue;
            candidates.push_back(up->sharedAs<rt::DisplayObject>());
            break;
        }
    }
    std::reverse(candidates.begin(), candidates.end());
    return candidates;
}

bool PixelPick::isPixelTransparent(const rt::DisplayObject& candidate, rt::Point stagePoint) {
    const rt::Point local = candidate.globalToLocal(stagePoint);
    rt::BitmapData pixel(1, 1, true, 0);
    // Shifts the tested point onto the only pixel: local 120, 45 is drawn at 0, 0.
    rt::drawInto(pixel, candidate, rt::Matrix::translation(-local.x, -local.y));
    // Even a faint trace of alpha makes the value nonzero and counts as a hit.
    return pixel.getPixel32(0, 0) == 0;
}

}  // namespace com::screens
