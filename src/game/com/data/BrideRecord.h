#pragma once
// A bride's record: per category the chosen item number (0 = none) or, for a
// painted category, the paint layer's drawing; plus "bmd" (her snapshot
// picture) and "dressedDefault".
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "runtime/core/bitmap_data.h"
#include "runtime/core/graphics.h"

namespace com::data {

using PaintRecord = std::vector<rt::GraphicsCommand>;
using RecordValue = std::variant<int, bool, PaintRecord, rt::BitmapDataPtr>;
using BrideRecord = std::map<std::string, RecordValue>;

inline constexpr const char* RECORD_PICTURE_KEY = "bmd";
inline constexpr const char* RECORD_DRESSED_DEFAULT_KEY = "dressedDefault";

// Bride 1, 2 or 3's record in the state hub; null for any other number.
BrideRecord* recordOf(int bride);
// Her snapshot picture; null when her record has none.
rt::BitmapDataPtr pictureOf(int bride);

// The copy kept in the player store: painted categories become 0 and the
// picture is left out, since it lives in the snapshot block.
BrideRecord storedCopyOf(const BrideRecord& record);

}  // namespace com::data
