#pragma once
// One box of the roulette: the prize's id, the placed box and the prize picture.
#include <memory>
#include <string>

#include "quen_store/roulette/RouletteMovieClip.h"
#include "runtime/core/display_object.h"

namespace quen_store::roulette {

struct RouletteObject {
    std::string id;
    std::shared_ptr<RouletteMovieClip> clip;
    rt::DisplayObjectPtr object_image;
};

}  // namespace quen_store::roulette
