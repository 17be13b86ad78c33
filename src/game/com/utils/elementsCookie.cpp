/*
 * Keeps a whole-number count per category in a store, with their total under a key of its own.
 * Opening the store builds the category list first, because the first-run fill walks that list;
 * only a missing or unusable total triggers the fill. Reads and saves go straight to the open
 * store, so setCookies has to run before either is of use.
 */
#include "com/utils/elementsCookie.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

#include "com/data/Repository.h"
#include "runtime/core/log.h"

namespace com::utils {

namespace {

using com::data::Repository;

// Accepts only whole numbers that fit an int: 2147483648 gives nothing, just like an absent value.
std::optional<int> storedCount(const rt::Value& value) {
    const int64_t* count = value.asInt();
    if (!count || *count < std::numeric_limits<int>::min() || *count > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(*count);
}

std::string joined(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& name : names) out += (out.empty() ? "" : ",") + name;
    return out;
}

}  // namespace

void elementsCookie::setCookies(rt::StoreRegistry& stores) {
    // Cleared first, so that opening again does not list every category twice.
    myElements.clear();
    for (const auto* list :
         {&Repository::PERS_ARRAY1, &Repository::PERS_ARRAY2, &Repository::PERS_ARRAY3, &Repository::COMMON_ELEMENTS})
        myElements.insert(myElements.end(), list->begin(), list->end());
    playerCookieData = stores.open(STORE_NAME);

    const rt::Value& total = playerCookieData->get(TOTAL_KEY);
    if (!total.isAbsent() && !storedCount(total))
        rt::trace(std::string("ERROR: item-level store \"") + TOTAL_KEY + "\" is not a number; counted again");
    if (!storedCount(total)) fillFirstRunValues();
    playerCookieData->flush();

    // Read afresh from the store, since the fill may just have written it; by now a usable count
    // is there, so the dereference holds.
    totalUnblockedPrizes = *storedCount(playerCookieData->get(TOTAL_KEY));
    rt::trace("myElements " + joined(myElements));
    rt::trace("Player Level: " + std::to_string(totalUnblockedPrizes));
}

void elementsCookie::fillFirstRunValues() {
    // Wide, so that a store of absurd counts cannot overflow the sum.
    int64_t total = Repository::totalFreeElements;
    for (const auto& category : myElements) {
        const rt::Value& stored = playerCookieData->get(category);
        if (auto count = storedCount(stored)) {
            // Counts already stored are kept and only summed. With 3 and 5 stored and a third
            // category missing, the total is totalFreeElements + 8 + freeElements.
            total += *count;
            continue;
        }
        if (!stored.isAbsent())
            rt::trace("ERROR: item-level store \"" + category + "\" is not a number; first-run value written");
        playerCookieData->set(category, Repository::freeElements);
        total += Repository::freeElements;
    }
    // Capped at the largest int, so a sum of 3000000000 is stored as 2147483647, which storedCount
    // accepts at the next start.
    playerCookieData->set(TOTAL_KEY, int(std::min<int64_t>(total, std::numeric_limits<int>::max())));
}

std::optional<int> elementsCookie::level(const std::string& category) const {
    std::optional<int> count = playerCookieData ? storedCount(playerCookieData->get(category)) : std::nullopt;
    if (!count) rt::trace("ERROR: item-level store: no count for " + category);
    return count;
}

void elementsCookie::saveData(const std::string& name, int value) {
    if (!playerCookieData) {
        rt::trace("ERROR: elementsCookie.saveData before the item-level store was opened");
        return;
    }
    // Only the store changes here: saving under TOTAL_KEY leaves totalUnblockedPrizes at the value
    // read on opening.
    playerCookieData->set(name, value);
    playerCookieData->flush();
}

}  // namespace com::utils
