#pragma once
// The photo booth's camera flash: it rests at frame 1; played from frame 2 it
// sends "blitzDone" on itself at the frame the art marks so (the frame that is
// in the picture), plays on and comes back to rest at frame 1.
#include "runtime/core/movie_clip.h"

namespace rt::art {
class ArtLibrary;
}

namespace com::screens {

class BlitzFlash : public rt::MovieClip {
public:
    static constexpr const char* SYMBOL = "photoFlash";
    static constexpr const char* DONE = "blitzDone";
    static constexpr int kDefaultDoneFrame = 10;

    explicit BlitzFlash(int doneFrame);
    std::string className() const override { return "BlitzFlash"; }

    static void bindTo(rt::art::ArtLibrary& library);
};

}  // namespace com::screens
