#pragma once
// The content of the dress-up screen's item list for one category button: a
// backdrop fill, the clear button (unless the category has none) and every
// item symbol of the category, probed by number from 1 up to the first one
// the art lacks, stacked top to bottom on x 0.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/display_object_container.h"

namespace com::screens {

class ItemList {
public:
    static constexpr const char* FILL_SYMBOL = "fillMovieClip";
    static constexpr const char* CLEAR_SYMBOL = "clearCategory";

    struct Layout {
        double itemWidth;
        double spacing;
        bool clearButton;
    };
    // Width and spacing from the special-width table (else the defaults); no
    // clear button for the categories that always wear something.
    static Layout layoutFor(std::string_view buttonName);

    struct Entries {
        rt::DisplayObjectPtr clearButton;         // null when the list has none
        std::vector<rt::DisplayObjectPtr> items;  // each named after its symbol
    };
    // Replaces the list's children. `suffix` is the bride letter of a bride's own category, or "".
    static Entries build(rt::DisplayObjectContainer& list, std::string_view buttonName, std::string_view suffix);
};

}  // namespace com::screens
