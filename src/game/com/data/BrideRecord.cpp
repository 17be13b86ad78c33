/*
 * Looks up a bride's record in Repository by number, reads her snapshot from it and builds the
 * reduced copy for storage; recordOf points at the shared record itself, so edits through it
 * change the game's state.
 */
#include "com/data/BrideRecord.h"

#include <algorithm>

#include "com/data/Repository.h"

namespace com::data {

BrideRecord* recordOf(int bride) {
    switch (bride) {
    case 1: return &Repository::PERS1;
    case 2: return &Repository::PERS2;
    case 3: return &Repository::PERS3;
    default: return nullptr;
    }
}

rt::BitmapDataPtr pictureOf(int bride) {
    const BrideRecord* record = recordOf(bride);
    if (!record) return nullptr;
    auto found = record->find(RECORD_PICTURE_KEY);
    if (found == record->end()) return nullptr;
    const auto* picture = std::get_if<rt::BitmapDataPtr>(&found->second);
    return picture ? *picture : nullptr;
}

BrideRecord storedCopyOf(const BrideRecord& record) {
    const auto& painted = Repository::COLORING_ELEMENTS;
    BrideRecord copy;
    for (const auto& [key, value] : record) {
        if (key == RECORD_PICTURE_KEY) continue;
        bool isPainted = std::find(painted.begin(), painted.end(), key) != painted.end();
        // A drawing under "blush" is stored as 0, while "dress" with 4 keeps its 4.
        copy.emplace(key, isPainted ? RecordValue{0} : value);
    }
    return copy;
}

}  // namespace com::data
