/*
 * Ties the flash symbol to a clip that stops itself at frame 1 and sends its event at a frame read
 * from the art when the symbol is bound.
 */
#include "com/screens/BlitzFlash.h"

#include "runtime/art/art_library.h"
#include "runtime/core/event.h"

namespace com::screens {

BlitzFlash::BlitzFlash(int doneFrame) {
    addFrameScript(1, [this] { stop(); });
    addFrameScript(doneFrame, [this] {
        rt::Event done(DONE);
        dispatchEvent(done);
    });
}

void BlitzFlash::bindTo(rt::art::ArtLibrary& library) {
    std::vector<int> frames = library.hookFrames(SYMBOL, DONE);
    // The first marked frame counts; without a mark it is frame 10.
    const int done = frames.empty() ? kDefaultDoneFrame : frames.front();
    library.classes().bind(SYMBOL, [done] { return std::make_shared<BlitzFlash>(done); });
}

}  // namespace com::screens
