/*
 * Looks up labels and placements by linear search, and passes a timeline to the next clip through
 * one shared pending slot, which scopes fill and restore.
 */
#include "runtime/core/timeline.h"

#include <utility>

namespace rt {

int Timeline::frameOfLabel(std::string_view label) const {
    for (const auto& l : labels)
        if (l.name == label) return l.frame;
    return 0;
}

const FrameLabel* Timeline::labelAtOrBefore(int frame) const {
    const FrameLabel* best = nullptr;
    // Labels at 1 and 10 give the first for frame 7; of several on one frame, the last listed
    // wins.
    for (const auto& l : labels)
        if (l.frame <= frame && (!best || l.frame >= best->frame)) best = &l;
    return best;
}

const FrameLabel* Timeline::labelOn(int frame) const {
    for (const auto& l : labels)
        if (l.frame == frame) return &l;
    return nullptr;
}

const Placement* Timeline::placementOn(int frame, uint32_t key) const {
    if (frame < 1 || frame > int(frames.size())) return nullptr;
    for (const auto& p : frames[size_t(frame - 1)].placements)
        if (p.key == key) return &p;
    return nullptr;
}

namespace {
std::shared_ptr<const Timeline>& pendingTimeline() {
    static std::shared_ptr<const Timeline> pending;
    return pending;
}
}  // namespace

TimelineScope::TimelineScope(std::shared_ptr<const Timeline> timeline)
    : previous_(std::exchange(pendingTimeline(), std::move(timeline))) {}

// Puts back the outer scope's timeline, whether or not this one was taken, so scopes must end in
// reverse order.
TimelineScope::~TimelineScope() { pendingTimeline() = std::move(previous_); }

std::shared_ptr<const Timeline> TimelineScope::take() { return std::exchange(pendingTimeline(), nullptr); }

}  // namespace rt
