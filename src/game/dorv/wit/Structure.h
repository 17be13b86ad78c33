#pragma once
// The framework's root bundle of one layer: a clip of the given size with its
// data-store slot. Stands in for the framework's bundle until it is built; it
// shows nothing and takes no taps.
#include <memory>

#include "dorv/wit/DataManager.h"
#include "runtime/core/movie_clip.h"

namespace dorv::wit {

class Structure : public rt::MovieClip {
public:
    Structure(double width, double height) : baseWidth(width), baseHeight(height) {}
    std::string className() const override { return "Structure"; }

    const double baseWidth;
    const double baseHeight;
    std::shared_ptr<DataManager> dataManager;
};

}  // namespace dorv::wit
