#pragma once
// A working animation that loops over its working frames: it rests on frame 1
// and, at the frame the art marks "loop", goes back to frame 2 and plays on.
#include "runtime/core/movie_clip.h"

namespace rt::art {
class ArtLibrary;
}

namespace com::screens {

class LoopingAnim : public rt::MovieClip {
public:
    static constexpr const char* LOOP_HOOK = "loop";
    static constexpr int kFirstWorkingFrame = 2;

    explicit LoopingAnim(int loopFrame);
    std::string className() const override { return "LoopingAnim"; }

    // Every clip symbol of the art that marks a "loop" frame is made as this class.
    static void bindTo(rt::art::ArtLibrary& library);
};

}  // namespace com::screens
