#pragma once
// The player store: the first-run flags and the three saved brides, each a
// snapshot block with the copy of her record taken when she was saved.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "com/data/BrideRecord.h"
#include "runtime/services/store.h"

namespace com::utils {

class PlayerData {
public:
    static constexpr const char* STORE_NAME = "lirabelle";

    bool firstVersion = true;
    bool cleanupUnloacked = true;
    bool spaUnloacked = false;
    bool dressupUnloacked = false;
    bool makeupUnloacked = false;
    bool tiaraMakerUnloacked = false;
    // A block is present once that bride has been saved.
    std::optional<rt::Value::Bytes> bmd1, bmd2, bmd3;
    com::data::BrideRecord pers1, pers2, pers3;

    // Opens the store and reads it.
    void setPlayerCookieData(rt::StoreRegistry& stores);
    // Takes every stored value, writing the first-run value of each missing flag.
    void readPlayerData();
    // Copies the field of that name into the store ("bmdN" brings "persN" along) and flushes.
    void saveData(std::string_view key);

    // Bride 1 to 3; null for any other number.
    std::optional<rt::Value::Bytes>* bmdOf(int bride);
    com::data::BrideRecord* persOf(int bride);

private:
    struct Flag {
        const char* key;
        bool PlayerData::*field;
        bool firstRunValue;
    };
    static const std::array<Flag, 6> FLAGS;

    bool opened(const char* operation) const;
    void readBride(int bride);
    void flush();

    std::shared_ptr<rt::Store> store_;
};

}  // namespace com::utils
