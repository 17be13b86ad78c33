#pragma once
// The item-level store: how many items of each category the player holds, and
// their total, the player level. Prizes raise them by one.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/services/store.h"

namespace com::utils {

class elementsCookie {
public:
    static constexpr const char* STORE_NAME = "lirabelle-quen-store";
    static constexpr const char* TOTAL_KEY = "totalUnblockedPrizes";

    // Every category key, the brides' own ones first; prizes pick one by index.
    std::vector<std::string> myElements;
    // The open store, read directly by the prize paths.
    std::shared_ptr<rt::Store> playerCookieData;
    // The total as read at start.
    int totalUnblockedPrizes = 0;

    // Opens the store and writes the first-run values when it has no total yet.
    void setCookies(rt::StoreRegistry& stores);
    // A category's stored count; nothing (logged) when the store lacks it or it is not a count.
    std::optional<int> level(const std::string& category) const;
    // Stores a category count or the total and flushes at once.
    void saveData(const std::string& name, int value);

private:
    void fillFirstRunValues();
};

}  // namespace com::utils
