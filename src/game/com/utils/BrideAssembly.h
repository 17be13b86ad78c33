#pragma once
// Rebuilds a bride clip from the selected bride's record, as the dress-up
// screen and the photo booth do when they reach the stage: the clip's own
// parts are hidden, then her body, default face parts, worn items and painted
// layers are shown. Only visibility, the paint layers' visible rectangles and
// their drawings change.
#include <string>
#include <string_view>
#include <vector>

#include "com/data/BrideRecord.h"
#include "runtime/core/display_object_container.h"
#include "runtime/core/sprite.h"

namespace com::utils {

class BrideAssembly {
public:
    BrideAssembly() = delete;

    // Whether the clip's pose is kept on it (as ix, iy, iscaleX, iscaleY, doubles) for a later zoom.
    enum class RestPose { Keep, Store };

    // "A", "B" or "C" for bride 1, 2 or 3; "" for any other number.
    static std::string brideLetter(int bride);
    // The bride's own three categories followed by the common ones.
    static std::vector<std::string> categoriesOf(int bride);
    // Whether the name is one of the painted categories (compared as text).
    static bool checkIfCategoryColoring(std::string_view name);
    // Nothing worn or painted: the number 0, or a drawing without commands.
    static bool isEmpty(const com::data::RecordValue& value);

    // Assembles `bride` for the selected bride and sets TOTAL_ELEMENTS_ARRAY.
    // Returns her letter ("" and logged when no bride 1 to 3 is selected).
    static std::string assemble(rt::DisplayObjectContainer& bride, RestPose pose);

    // Limits `layer` to the rectangle from its origin with its size in `bride`'s
    // units as measured now, shows it and draws `paint` with smoothed bitmap strokes.
    static void replayPaint(rt::Sprite& layer, const rt::DisplayObject& bride, const com::data::PaintRecord& paint);

private:
    static void showIfPresent(rt::DisplayObjectContainer& bride, const std::string& name, bool required);
    static void wear(rt::DisplayObjectContainer& bride, const std::string& category,
                     const com::data::RecordValue& value);
};

}  // namespace com::utils
