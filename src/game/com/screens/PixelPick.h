#pragma once
// Picks the display object whose drawn pixel is under a stage point, among
// objects known by instance name: the objects the stage reports under the
// point lead to their nearest named ancestor (the candidates, top-most
// first); the first candidate that, drawn alone, is not transparent there wins.
// The bride selection picks its brides so, the photo booth its bride.
#include <memory>
#include <string>
#include <vector>

#include "runtime/core/display_object_container.h"
#include "runtime/core/geometry.h"

namespace com::screens {

class PixelPick {
public:
    PixelPick() = delete;

    // Candidates under the point, top-most first; a candidate may occur more than once.
    static std::vector<rt::DisplayObjectPtr> findObjectsUnderPoint(const rt::DisplayObjectContainer& stage,
                                                                   rt::Point stagePoint,
                                                                   const std::vector<std::string>& names);
    // The candidate alone, drawn into a 1 x 1 transparent image at the point: true when that pixel is 0.
    static bool isPixelTransparent(const rt::DisplayObject& candidate, rt::Point stagePoint);
};

}  // namespace com::screens
