#include "com/data/BrideRecord.h"

#include <algorithm>

#include "com/data/Repository.h"

namespace com::data {

BrideRecord storedCopyOf(const BrideRecord& record) {
    const auto& painted = Repository::COLORING_ELEMENTS;
    BrideRecord copy;
    for (const auto& [key, value] : record) {
        if (key == RECORD_PICTURE_KEY) continue;
        bool isPainted = std::find(painted.begin(), painted.end(), key) != painted.end();
        copy.emplace(key, isPainted ? RecordValue{0} : value);
    }
    return copy;
}

}  // namespace com::data
