/*
 * Measures the device against the base size of a layer and derives the ratios its clips scale by.
 * The size is first read when the root reaches the stage; correctStageScaleMode can later convert
 * it to stage units and shift the root. Both paths end in computeRatios, which refreshes the
 * derived values before it calls onRescale. Clips are told to redraw separately, through the event
 * that invalidate sends.
 */
#include "dorv/force/Core.h"

#include <execinfo.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "dorv/force/Animator.h"
#include "dorv/force/PillarClip.h"
#include "runtime/core/log.h"
#include "runtime/core/number_text.h"
#include "runtime/core/stage.h"

namespace dorv::force {

using rt::numberText;

// Only stores the base size, as there is no stage to measure yet. The runner is summoned here so
// that it exists before any clip animates.
Core::Core(int width, int height, std::function<void()> rescale)
    : onRescale(std::move(rescale)), width_(width), height_(height) {
    Animator::summon();
    addEventListener(rt::Event::ADDED_TO_STAGE, this, &Core::onFirstStage);
}

void Core::onFirstStage(rt::Event&) {
    // Runs once. A second init on re-adding would replace the corrected size with the full-screen
    // one.
    removeEventListener(rt::Event::ADDED_TO_STAGE, this, &Core::onFirstStage);
    init(width_, height_);
}

void Core::init(int bw, int bh) {
    baseGameWidth = bw;
    baseGameHeight = bh;
    // Without a stage the device size keeps its earlier value, 0 on a new root.
    if (stage()) {
        gameWidth = stage()->fullScreenWidth();
        gameHeight = stage()->fullScreenHeight();
    }
    zeroPoint = {0, 0};
    // onRescale runs inside this call, while isInitiated is still false on the first pass.
    computeRatios();
    isInitiated = true;
    rt::trace(std::string("######## Dorv Core Initialised ") + version + " #######");
    rt::trace("## RatioX:" + numberText(ratioX) + "   RationY:" + numberText(ratioY));
    rt::trace("## Base width:" + std::to_string(baseGameWidth) + "   Base height:" + std::to_string(baseGameHeight));
    rt::trace("## Game width:" + std::to_string(gameWidth) + "   Game height:" + std::to_string(gameHeight));
}

// The base sizes must not be 0. A base of 768 x 1024 on a 1536 x 1536 device gives ratios 2 and
// 1.5, so minRatio is 1.5, the largest scale at which the whole base still fits.
void Core::computeRatios() {
    maxGameWidth = std::max(gameWidth, baseGameWidth);
    maxGameHeight = std::max(gameHeight, baseGameHeight);
    ratioX = double(gameWidth) / baseGameWidth;
    ratioY = double(gameHeight) / baseGameHeight;
    minRatio = std::min(ratioX, ratioY);
    inverse_minRatio = 1 / minRatio;
    if (onRescale) onRescale();
}

void Core::correctStageScaleMode() {
    rt::Stage* shown = stage();
    if (!shown) return;
    if (shown->scaleMode() == rt::StageScaleMode::NoScale) {
        computeRatios();
        return;
    }
    if (shown->scaleMode() != rt::StageScaleMode::ShowAll) return;
    rt::trace("### Scale mode SHOW ALL. Correcting ratios");
    const double sw = shown->stageWidth();
    const double sh = shown->stageHeight();
    // The larger ratio makes the visible area cover the whole stage. A stage of 800 x 600 on a
    // 1000 x 500 device gives max(0.8, 1.2) = 1.2, so the size becomes 1200 x 600. A second call
    // then finds 1 and keeps it.
    const double r = std::max(sw / gameWidth, sh / gameHeight);
    gameWidth = int(std::ceil(r * gameWidth));
    gameHeight = int(std::ceil(r * gameHeight));
    // Must follow the new size and precede computeRatios, so that onRescale sees the moved root
    // and zeroPoint.
    correctAlignment(sw, sh);
    rt::trace(std::to_string(gameWidth) + " <wh> " + std::to_string(gameHeight) + " >> " +
              std::to_string(baseGameWidth) + " >> " + std::to_string(baseGameHeight));
    computeRatios();
    rt::trace("##New: RatioX:" + numberText(ratioX) + "   RationY:" + numberText(ratioY));
}

// Needs a stage, which the caller has checked. In the 1200 x 600 case the extra width is 400, so
// the root moves to x = -200 and zeroPoint.x becomes 200, which leads back to the stage's own
// origin.
void Core::correctAlignment(double sw, double sh) {
    if (stage()->align() != rt::StageAlign::Center) return;
    const double dx = gameWidth - sw;
    const double dy = gameHeight - sh;
    setX(-dx / 2);
    setY(-dy / 2);
    zeroPoint = {dx / 2, dy / 2};
    rt::trace(
        "### Align is undefined. Correcting pillar coordonates (outside pillar items will not be affected). "
        "Zero Point:(x=" +
        numberText(dx / 2) + ", y=" + numberText(dy / 2) + ")");
}

void Core::invalidate() {
    rt::Event render(EVENT_RENDER);
    dispatchEvent(render);
}

std::string Core::printStackTrace() {
    void* frames[64];
    const int count = backtrace(frames, 64);
    std::string text;
    if (char** symbols = backtrace_symbols(frames, count)) {
        for (int i = 0; i < count; ++i) text += std::string("\n\tat ") + symbols[i];
        // backtrace_symbols allocates one block for the array and its strings, so a single free
        // releases it all. When it returns null the text stays empty.
        std::free(symbols);
    }
    rt::trace("----- STRACK TRACE >" + text);
    return text;
}

std::shared_ptr<CoreMovieClip> Pillar::coreclip() { return std::make_shared<CoreMovieClip>(); }

// The clip is handed its root as a shared pointer, so the Pillar itself must be held by one. The
// caller still has to add the clip to a parent.
std::shared_ptr<PillarClip> Pillar::baseclip() { return std::make_shared<PillarClip>(sharedAs<Core>()); }

}  // namespace dorv::force
