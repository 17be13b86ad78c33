/*
 * Searches the symbols of the art for the loop mark and registers a factory for each one found;
 * the clips it makes jump back to frame 2 on reaching the mark, which leaves frame 1 out of the
 * loop.
 */
#include "com/screens/LoopingAnim.h"

#include <memory>
#include <string>

#include "runtime/art/art_library.h"

namespace com::screens {

LoopingAnim::LoopingAnim(int loopFrame) {
    addFrameScript(loopFrame, [this] { gotoAndPlay(kFirstWorkingFrame); });
}

void LoopingAnim::bindTo(rt::art::ArtLibrary& library) {
    for (const auto& [name, symbol] : library.model().symbols) {
        std::vector<int> frames = library.hookFrames(name, LOOP_HOOK);
        if (frames.empty()) continue;
        const int loopFrame = frames.front();
        library.classes().bind(name, [loopFrame] { return std::make_shared<LoopingAnim>(loopFrame); });
    }
}

}  // namespace com::screens
