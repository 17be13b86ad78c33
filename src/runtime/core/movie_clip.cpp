/*
 * Moves a clip along its timeline and keeps its children in step with the current frame. Jumps
 * come through goTo and the frame loop's steps through advanceFrame; when the frame changes, both
 * end in enterFrame, which builds the children and then runs the script. scriptPending_ ties the
 * two together: it marks a frame that is built but whose script has not run. timelineChildren_
 * records what the timeline placed, so rebuilding leaves children added by code alone.
 */
#include "runtime/core/movie_clip.h"

#include <algorithm>

namespace rt {

namespace {
const std::shared_ptr<const Timeline>& emptyTimeline() {
    static const auto empty = std::make_shared<const Timeline>();
    return empty;
}
}  // namespace

MovieClip::MovieClip() : MovieClip(TimelineScope::take()) {}

MovieClip::MovieClip(std::shared_ptr<const Timeline> timeline) : timeline_(std::move(timeline)) {
    // The other methods use timeline_ unchecked, so null becomes a shared empty timeline, which
    // counts as one frame.
    if (!timeline_) timeline_ = emptyTimeline();
    // Only builds: no script can be registered yet, so frame 1's stays pending for the first goTo
    // or advanceFrame.
    buildFrame(1);
}

std::string MovieClip::currentLabel() const {
    const FrameLabel* l = timeline_->labelAtOrBefore(currentFrame_);
    return l ? l->name : std::string();
}

std::string MovieClip::currentFrameLabel() const {
    const FrameLabel* l = timeline_->labelOn(currentFrame_);
    return l ? l->name : std::string();
}

void MovieClip::gotoAndPlay(int frame) { goTo(frame, true); }
void MovieClip::gotoAndStop(int frame) { goTo(frame, false); }

void MovieClip::gotoAndPlay(std::string_view label) {
    if (int f = timeline_->frameOfLabel(label)) goTo(f, true);
    else trace("Error: frame label \"" + std::string(label) + "\" not found");
}

void MovieClip::gotoAndStop(std::string_view label) {
    if (int f = timeline_->frameOfLabel(label)) goTo(f, false);
    else trace("Error: frame label \"" + std::string(label) + "\" not found");
}

// Also stops the clip, and stays on the last frame where advanceFrame would wrap to 1.
void MovieClip::nextFrame() { goTo(std::min(currentFrame_ + 1, totalFrames()), false); }
void MovieClip::prevFrame() { goTo(std::max(currentFrame_ - 1, 1), false); }

void MovieClip::addFrameScript(int frame, std::function<void()> script) {
    if (frame < 1 || frame > totalFrames()) {
        trace("Error: addFrameScript frame " + std::to_string(frame) + " is out of range");
        return;
    }
    if (script) scripts_[frame] = std::move(script);
    else scripts_.erase(frame);
}

void MovieClip::addFrameScript(std::string_view label, std::function<void()> script) {
    if (int f = timeline_->frameOfLabel(label)) addFrameScript(f, std::move(script));
    else trace("Error: frame label \"" + std::string(label) + "\" not found");
}

void MovieClip::goTo(int frame, bool play) {
    frame = std::clamp(frame, 1, totalFrames());
    // Set before entering, so that the frame's stop mark or script has the last word: gotoAndPlay
    // onto a stop frame ends stopped.
    playing_ = play;
    if (frame != currentFrame_) enterFrame(frame);
    else if (scriptPending_) runFrameScript();
}

void MovieClip::advanceFrame() {
    // A pending script uses up the whole step: a new clip runs frame 1's script on the first step
    // and can reach frame 2 on the second.
    if (scriptPending_) {
        runFrameScript();
        return;
    }
    if (!playing_ || totalFrames() <= 1) return;
    enterFrame(currentFrame_ == totalFrames() ? 1 : currentFrame_ + 1);
}

void MovieClip::enterFrame(int frame) {
    int from = currentFrame_;
    currentFrame_ = frame;
    changed();
    // Needs currentFrame_ already set, and comes before the script so that the script finds the
    // new frame's children.
    buildFrame(from);
    scriptPending_ = true;
    runFrameScript();
}

void MovieClip::runFrameScript() {
    // Cleared first, so a script that jumps to its own frame does not run itself again.
    scriptPending_ = false;
    int frame = currentFrame_;
    if (frame <= int(timeline_->frames.size()) && timeline_->frames[size_t(frame - 1)].stop) playing_ = false;
    auto it = scripts_.find(frame);
    if (it == scripts_.end()) return;
    // Keeps the clip alive if its script drops the last reference to it.
    auto hold = weak_from_this().lock();
    auto script = it->second;  // the script may replace itself
    script();
}

// A gap ends the run: with a key on frames 1 and 3 but not 2, going from 1 to 3 replaces the child
// with a new object.
bool MovieClip::keyRunsThrough(uint32_t key, int from, int to) const {
    int lo = std::min(from, to), hi = std::max(from, to);
    for (int f = lo; f <= hi; ++f)
        if (!timeline_->placementOn(f, key)) return false;
    return true;
}

MovieClip::TimelineChild* MovieClip::findTimelineChild(uint32_t key) {
    auto it = std::lower_bound(timelineChildren_.begin(), timelineChildren_.end(), key,
                               [](const TimelineChild& c, uint32_t k) { return c.key < k; });
    return it != timelineChildren_.end() && it->key == key ? &*it : nullptr;
}

void MovieClip::buildFrame(int from) {
    int frame = currentFrame_;
    if (frame > int(timeline_->frames.size())) return;
    const auto& placements = timeline_->frames[size_t(frame - 1)].placements;

    // Children whose run of frames ends here leave.
    std::vector<DisplayObjectPtr> leaving;
    std::erase_if(timelineChildren_, [&](TimelineChild& c) {
        if (keyRunsThrough(c.key, from, frame)) return false;
        leaving.push_back(std::move(c.object));
        return true;
    });
    // Code may have removed or reparented a child already; one that is no longer here is just
    // forgotten.
    for (auto& child : leaving)
        if (child->parent() == this) removeChild(child.get());

    const DisplayObject* below = nullptr;  // the timeline child placed just under the next one
    for (const auto& p : placements) {
        if (TimelineChild* kept = findTimelineChild(p.key)) {
            // Kept; one that code has removed stays away for the rest of its run.
            DisplayObject* child = kept->object.get();
            if (child->parent() == this) {
                if (!child->scriptedTransform()) child->applyPlacement(p.matrix, p.colorTransform, p.visible);
                below = child;
            }
            continue;
        }
        DisplayObjectPtr child = p.create ? p.create() : nullptr;
        if (!child) {
            // Nothing is recorded, so creation is tried again at the next built frame that has
            // this key.
            trace("Error: timeline child \"" + p.name + "\" could not be created");
            continue;
        }
        child->setName(p.name);
        child->applyPlacement(p.matrix, p.colorTransform, p.visible);
        // Inserting in key order keeps the list fit for the binary searches.
        auto at = std::lower_bound(timelineChildren_.begin(), timelineChildren_.end(), p.key,
                                   [](const TimelineChild& c, uint32_t k) { return c.key < k; });
        timelineChildren_.insert(at, {p.key, child});
        // Counted from the actual child below, because children added by code shift the indexes:
        // if that one sits at 3, the new child goes in at 4.
        int index = below ? getChildIndex(below) + 1 : 0;
        insertChild(child, index);
        below = child.get();
    }
}

}  // namespace rt
