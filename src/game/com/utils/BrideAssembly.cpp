/*
 * Shows on a bride clip what the selected bride's record holds. The assemble method hides the
 * clip's movie clips, shows the fixed parts picked by her letter, then walks her categories and
 * hands each non-empty record entry to wear. That either switches on one numbered part or replays
 * a stored drawing on a paint layer. The selection and the category names come from Repository,
 * and the category list of the bride assembled last is left there.
 */
#include "com/utils/BrideAssembly.h"

#include <algorithm>

#include "com/data/Repository.h"
#include "runtime/core/log.h"

namespace com::utils {

using com::data::PaintRecord;
using com::data::RecordValue;
using com::data::Repository;

std::string BrideAssembly::brideLetter(int bride) {
    if (bride < 1 || bride > 3) return "";
    // Bride 2 gives 'A' + 2 - 1, which is "B"; the range test above keeps the result within A to
    // C.
    return std::string(1, char('A' + bride - 1));
}

std::vector<std::string> BrideAssembly::categoriesOf(int bride) {
    static const std::vector<std::string>* const own[] = {&Repository::PERS_ARRAY1, &Repository::PERS_ARRAY2,
                                                          &Repository::PERS_ARRAY3};
    if (bride < 1 || bride > 3) return {};
    // Copied, because the common names are appended to it and the Repository list must stay as it
    // is.
    std::vector<std::string> categories = *own[bride - 1];
    categories.insert(categories.end(), Repository::COMMON_ELEMENTS.begin(), Repository::COMMON_ELEMENTS.end());
    return categories;
}

bool BrideAssembly::checkIfCategoryColoring(std::string_view name) {
    const auto& painted = Repository::COLORING_ELEMENTS;
    return std::find(painted.begin(), painted.end(), name) != painted.end();
}

// A value that is neither a number nor a drawing, such as a flag, counts as not empty; wear then
// finds nothing to show for it.
bool BrideAssembly::isEmpty(const RecordValue& value) {
    if (const int* number = std::get_if<int>(&value)) return *number == 0;
    if (const PaintRecord* paint = std::get_if<PaintRecord>(&value)) return paint->empty();
    return false;
}

std::string BrideAssembly::assemble(rt::DisplayObjectContainer& bride, RestPose pose) {
    const int selected = Repository::persSelected;
    std::string letter = brideLetter(selected);
    if (letter.empty()) {
        rt::trace("ERROR: bride assembly: no bride " + std::to_string(selected));
        return "";
    }
    // Hiding comes before any showing, or parts of an earlier outfit would stay on. Children that
    // are not movie clips keep their visibility here.
    for (const auto& child : bride.children()) {
        if (child->asMovieClip()) child->setVisible(false);
    }
    Repository::TOTAL_ELEMENTS_ARRAY = categoriesOf(selected);

    showIfPresent(bride, "body" + letter, true);
    showIfPresent(bride, "deget" + letter, false);
    showIfPresent(bride, "hands" + letter, false);
    showIfPresent(bride, "eyebrows" + letter + "Default", false);
    showIfPresent(bride, "eyelashes" + letter + "Default", true);

    if (pose == RestPose::Store) {
        bride.setField("ix", bride.x());
        bride.setField("iy", bride.y());
        bride.setField("iscaleX", bride.scaleX());
        bride.setField("iscaleY", bride.scaleY());
    }

    // Only 1 to 3 gets past the letter test above, so the record is dereferenced without a null
    // test.
    const com::data::BrideRecord& record = *com::data::recordOf(selected);
    for (const auto& category : Repository::TOTAL_ELEMENTS_ARRAY) {
        auto entry = record.find(category);
        if (entry == record.end() || isEmpty(entry->second)) continue;
        wear(bride, category, entry->second);
    }
    return letter;
}

void BrideAssembly::replayPaint(rt::Sprite& layer, const rt::DisplayObject& bride, const PaintRecord& paint) {
    const rt::Rectangle extent = layer.getBounds(&bride);
    layer.setScrollRect(rt::Rectangle{0, 0, extent.width, extent.height});
    layer.setVisible(true);
    // The caller's drawing may belong to the record, so smoothing is switched on in a copy and the
    // stored commands stay unchanged.
    PaintRecord smoothed = paint;
    for (auto& command : smoothed) {
        if (auto* style = std::get_if<rt::LineBitmapStyle>(&command)) style->smooth = true;
    }
    layer.graphics().replay(smoothed);
}

void BrideAssembly::showIfPresent(rt::DisplayObjectContainer& bride, const std::string& name, bool required) {
    if (auto part = bride.getChildByName(name)) {
        part->setVisible(true);
    } else if (required) {
        rt::trace("ERROR: bride assembly: the bride clip has no " + name);
    }
}

// Part names are built from the category: item 3 under "veil" shows "veil3", while a painted
// "lipsA" is drawn on "lipsAHolder".
void BrideAssembly::wear(rt::DisplayObjectContainer& bride, const std::string& category, const RecordValue& value) {
    if (checkIfCategoryColoring(category)) {
        const PaintRecord* paint = std::get_if<PaintRecord>(&value);
        if (!paint) return;  // a number other than 0 is no drawing
        auto layer = bride.getChildByNameAs<rt::Sprite>(category + "Holder");
        if (!layer) {
            rt::trace("ERROR: bride assembly: the bride clip has no paint layer " + category + "Holder");
            return;
        }
        replayPaint(*layer, bride, *paint);
        return;
    }
    // An item number the art lacks shows nothing for this category.
    if (const int* number = std::get_if<int>(&value); number && *number > 0) {
        if (auto part = bride.getChildByName(category + std::to_string(*number))) part->setVisible(true);
    }
}

}  // namespace com::utils
