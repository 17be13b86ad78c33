/*
 * Rebuilds a list clip from the art: layoutFor settles width, spacing and clear button for the
 * category, then build empties the list and stacks its entries. runningHeight sums the heights
 * placed so far, while the gaps between items are worked out from the item number. The returned
 * entries are the same objects as the list's children.
 */
#include "com/screens/ItemList.h"

#include <algorithm>

#include "com/data/Repository.h"
#include "com/screens/Pulse.h"
#include "com/utils/Assets.h"
#include "runtime/core/log.h"

using com::data::Repository;

namespace com::screens {

ItemList::Layout ItemList::layoutFor(std::string_view buttonName) {
    Layout layout{double(Repository::elementsWidth), double(Repository::distanceBetweenObject), true};
    // The loop does not stop at a match, so the last of several rows with the same name wins.
    for (const auto& row : Repository::specialWidthArray)
        if (row.nume == buttonName) {
            layout.itemWidth = row.width;
            layout.spacing = row.distance;
        }
    const auto& noClear = Repository::specialElementsArray;
    layout.clearButton = std::find(noClear.begin(), noClear.end(), buttonName) == noClear.end();
    return layout;
}

ItemList::Entries ItemList::build(rt::DisplayObjectContainer& list, std::string_view buttonName,
                                  std::string_view suffix) {
    const Layout layout = layoutFor(buttonName);
    list.removeChildren();
    auto fill = utils::Assets::create(FILL_SYMBOL);
    // Added first, so it lies behind everything that follows.
    if (fill) list.addChild(fill);

    Entries entries;
    double runningHeight = 0;
    if (layout.clearButton) {
        if (auto clear = utils::Assets::create(CLEAR_SYMBOL)) {
            list.addChild(clear);
            clear->setY(clear->height() / 2);
            runningHeight = clear->height() + layout.spacing;
            entries.clearButton = clear;
        }
    }
    const auto* art = utils::Assets::library();
    const std::string prefix = std::string(buttonName) + std::string(suffix);
    for (int n = 1;; ++n) {
        const std::string symbol = prefix + std::to_string(n);
        if (!art || !art->hasSymbol(symbol)) {
            rt::trace("item list ends: the art has no symbol " + symbol);
            break;
        }
        auto item = art->create(symbol);
        if (!item) break;
        item->setName(symbol);
        list.addChild(item);
        const double width = item->width();
        // Both axes take the factor of the width, which keeps the proportions: an item 200 wide in
        // a layout of 100 gets 0.5. An item without width keeps scale 1 and avoids a division by
        // zero.
        const double factor = width > 0 ? layout.itemWidth / width : 1;
        item->setScaleX(factor);
        item->setScaleY(factor);
        const double height = item->height();
        // With a clear button 50 high, spacing 10 and items 40 high, runningHeight starts at 60;
        // item 1 is centred at 60 + 20 + 10 = 90 and item 2 at 100 + 20 + 20 = 140. Without the
        // button, item 1 has no gap and sits at 20.
        const double gaps = layout.spacing * (entries.clearButton ? n : n - 1);
        item->setX(0);
        item->setY(runningHeight + height / 2 + gaps);
        runningHeight += height;
        // Comes after the fitting, so the scale on record is the fitted one.
        Pulse::storeRestScale(*item);
        entries.items.push_back(item);
    }
    if (fill) {
        // Measured once all entries are placed; the fill is itself a child, so its original size
        // counts too.
        const rt::Rectangle measured = list.getBounds(&list);
        fill->setWidth(measured.width);
        fill->setHeight(measured.height);
    }
    return entries;
}

}  // namespace com::screens
