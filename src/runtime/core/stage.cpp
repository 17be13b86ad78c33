/*
 * Maps the design area onto the device screen and steps the clips of the display tree. clipsInTree
 * keeps its list until childListChanges gives a new value; advanceTimelines and timelinesAtRest
 * both start from that list, so an unchanged tree is not walked again.
 */
#include "runtime/core/stage.h"

#include <algorithm>

#include "runtime/core/movie_clip.h"

namespace rt {

Stage::Stage(double designWidth, double designHeight)
    : designWidth_(designWidth),
      designHeight_(designHeight),
      fullScreenWidth_(int(designWidth)),
      fullScreenHeight_(int(designHeight)) {
    setStageRecursive(this);
}

Matrix Stage::stageToDevice() const {
    double sx = fullScreenWidth_ / designWidth_, sy = fullScreenHeight_ / designHeight_;
    switch (scaleMode_) {
    case StageScaleMode::ShowAll: sx = sy = std::min(sx, sy); break;
    case StageScaleMode::NoBorder: sx = sy = std::max(sx, sy); break;
    case StageScaleMode::NoScale: sx = sy = 1; break;
    case StageScaleMode::ExactFit: break;
    }
    // A 720 x 1280 design on a 1080 x 2400 screen scales by 1.5 under ShowAll, leaving 480 spare
    // in height: 240 above when centred. NoBorder can make the spare room negative, which crops.
    double spareX = fullScreenWidth_ - designWidth_ * sx, spareY = fullScreenHeight_ - designHeight_ * sy;
    double fx = 0.5, fy = 0.5;  // share of the spare room on the left and top
    switch (align_) {
    case StageAlign::Center: break;
    case StageAlign::Top: fy = 0; break;
    case StageAlign::Bottom: fy = 1; break;
    case StageAlign::Left: fx = 0; break;
    case StageAlign::Right: fx = 1; break;
    case StageAlign::TopLeft: fx = fy = 0; break;
    case StageAlign::TopRight:
        fx = 1;
        fy = 0;
        break;
    case StageAlign::BottomLeft:
        fx = 0;
        fy = 1;
        break;
    case StageAlign::BottomRight: fx = fy = 1; break;
    }
    return {sx, 0, 0, sy, spareX * fx, spareY * fy};
}

namespace {
void collectClips(DisplayObject& o, std::vector<MovieClip*>& out) {
    // A clip goes in before its descendants, so a parent's script runs before theirs.
    if (MovieClip* clip = o.asMovieClip()) out.push_back(clip);
    if (auto* kids = o.childList())
        for (const auto& c : *kids) collectClips(*c, out);
}
}  // namespace

const std::vector<MovieClip*>& Stage::clipsInTree() {
    // Walking the whole tree every frame is dear; the clips in it change only with its shape.
    if (clipsShape_ != childListChanges()) {
        clipsInTree_.clear();
        for (const auto& c : children()) collectClips(*c, clipsInTree_);
        clipsShape_ = childListChanges();
    }
    return clipsInTree_;
}

void Stage::advanceTimelines() {
    // Held for the pass: a frame script may take others off the stage.
    std::vector<std::shared_ptr<MovieClip>> clips;
    // This call also refreshes clipsInTree_, which the next line reads directly.
    clips.reserve(clipsInTree().size());
    for (MovieClip* clip : clipsInTree_) clips.emplace_back(clip->shared_from_this(), clip);
    // Clips that an earlier script took off the stage are skipped; those it added wait for the
    // next pass.
    for (auto& clip : clips)
        if (clip->stage() == this) clip->advanceFrame();
}

bool Stage::timelinesAtRest() {
    return std::none_of(clipsInTree().begin(), clipsInTree().end(),
                        [](const MovieClip* clip) { return clip->advancesOnNextFrame(); });
}

}  // namespace rt
