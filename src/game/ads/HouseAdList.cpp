/*
 * Rebuilds the rotation from the kept document and lets its owner use it up from the head. build
 * replaces what is left of the previous order with a new shuffle.
 */
#include "ads/HouseAdList.h"

#include "runtime/core/log.h"
#include "runtime/services/random.h"

namespace ads {

bool HouseAdList::build(const std::string& countLabel, bool logEntries) {
    NumberedEntries numbered = numberedEntries(document_->root(), prefix_);
    if (numbered.leftOut)
        rt::trace("house ads: " + std::to_string(numbered.leftOut) + " " + prefix_ + " entries past the first " +
                  std::to_string(kMaxHouseAdEntries) + " ignored");
    const std::vector<HouseAdEntry>& found = numbered.entries;
    trace_(countLabel + std::to_string(found.size()));
    entries_.clear();
    // Fisher-Yates: every order equally likely, as drawing free slots at random gives.
    for (size_t i = 0; i < found.size(); ++i) {
        // The range includes i itself, so the new entry may also stay last. For the third entry
        // the slot is 0, 1 or 2, and whatever stood there moves to the end.
        size_t slot = size_t(rt::random().integer(0, int64_t(i)));
        entries_.push_back(found[i]);
        std::swap(entries_[i], entries_[slot]);
    }
    if (logEntries)
        for (const HouseAdEntry& entry : entries_) {
            trace_(entry.link);
            trace_(entry.image);
        }
    return !entries_.empty();
}

void HouseAdList::dropHead() {
    if (!entries_.empty()) entries_.erase(entries_.begin());
}

}  // namespace ads
