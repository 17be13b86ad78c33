/*
 * Keeps the player's flags, bride records and snapshot blocks in step with a key-value store.
 * Opening the store through setPlayerCookieData reads everything into the fields at once;
 * afterwards other code changes the fields and calls saveData with the key to write. Keys are the
 * flag names plus "bmd" and "pers" followed by the bride's number. Reading and saving both end in
 * a flush, and both do nothing but log while no store is open.
 */
#include "com/utils/PlayerData.h"

#include <limits>

#include "runtime/core/log.h"

namespace com::utils {

namespace {

using com::data::BrideRecord;
using com::data::RecordValue;

// Only item numbers and flags are stored; drawings and pictures never are.
rt::Value::Map toStored(const BrideRecord& record) {
    rt::Value::Map out;
    for (const auto& [key, value] : record) {
        if (const int* item = std::get_if<int>(&value)) out.emplace(key, *item);
        else if (const bool* flag = std::get_if<bool>(&value)) out.emplace(key, *flag);
    }
    return out;
}

// Bad data never stops the load: a value that is not a record gives an empty one, and an unusable
// entry is logged and left out while the rest is kept.
BrideRecord fromStored(const std::string& storeKey, const rt::Value& stored) {
    BrideRecord record;
    const rt::Value::Map* entries = stored.asMap();
    if (!entries) {
        rt::trace("ERROR: player store \"" + storeKey + "\" is not a record; the bride starts from an empty one");
        return record;
    }
    for (const auto& [key, value] : *entries) {
        const int64_t* item = value.asInt();
        // Stored integers have 64 bits and record items are int, so 3000000000 is refused here
        // instead of being cut down to another item number.
        if (item && *item >= std::numeric_limits<int>::min() && *item <= std::numeric_limits<int>::max())
            record.emplace(key, RecordValue{int(*item)});
        else if (const bool* flag = value.asBool()) record.emplace(key, RecordValue{*flag});
        else
            rt::trace("ERROR: player store \"" + storeKey + "\" holds an unusable value under \"" + key +
                      "\"; left out");
    }
    return record;
}

}  // namespace

// Each row ties a store key to its field and first-run value. Reading and saving both loop over
// this table, so a new flag needs only a row here besides its field.
const std::array<PlayerData::Flag, 6> PlayerData::FLAGS = {{
    {"firstVersion", &PlayerData::firstVersion, true},
    {"cleanupUnloacked", &PlayerData::cleanupUnloacked, true},
    {"spaUnloacked", &PlayerData::spaUnloacked, false},
    {"dressupUnloacked", &PlayerData::dressupUnloacked, false},
    {"makeupUnloacked", &PlayerData::makeupUnloacked, false},
    {"tiaraMakerUnloacked", &PlayerData::tiaraMakerUnloacked, false},
}};

void PlayerData::setPlayerCookieData(rt::StoreRegistry& stores) {
    store_ = stores.open(STORE_NAME);
    readPlayerData();
}

void PlayerData::readPlayerData() {
    if (!opened("readPlayerData")) return;
    for (const Flag& flag : FLAGS) {
        const rt::Value& stored = store_->get(flag.key);
        if (const bool* value = stored.asBool()) {
            this->*flag.field = *value;
            continue;
        }
        if (!stored.isAbsent())
            rt::trace(std::string("ERROR: player store \"") + flag.key +
                      "\" is not a Boolean; first-run value written");
        this->*flag.field = flag.firstRunValue;
        // The value is written back at once, so the next start finds a Boolean here. The reference
        // obtained from get is not used after this.
        store_->set(flag.key, flag.firstRunValue);
    }
    for (int bride = 1; bride <= 3; ++bride) readBride(bride);
    flush();
}

void PlayerData::readBride(int bride) {
    const std::string blockKey = "bmd" + std::to_string(bride);
    const std::string recordKey = "pers" + std::to_string(bride);
    const rt::Value& block = store_->get(blockKey);
    // A record is read only along with its block: without "bmd2", "pers2" is not looked at and the
    // bride's fields stay untouched.
    if (block.isAbsent()) return;
    const rt::Value::Bytes* bytes = block.asBytes();
    if (!bytes) {
        rt::trace("ERROR: player store \"" + blockKey + "\" is not a byte block; bride " + std::to_string(bride) +
                  " is taken as never saved");
        return;
    }
    *bmdOf(bride) = *bytes;
    *persOf(bride) = fromStored(recordKey, store_->get(recordKey));
}

// A key that matches nothing sets no value, but the store is still flushed.
void PlayerData::saveData(std::string_view key) {
    if (!opened("saveData")) return;
    for (const Flag& flag : FLAGS)
        if (key == flag.key) store_->set(flag.key, this->*flag.field);
    for (int bride = 1; bride <= 3; ++bride) {
        const std::string blockKey = "bmd" + std::to_string(bride);
        const std::string recordKey = "pers" + std::to_string(bride);
        if (key == blockKey) {
            const auto& block = *bmdOf(bride);
            store_->set(blockKey, block ? rt::Value(*block) : rt::Value());
        }
        // Saving "bmd2" also writes "pers2", so picture and record stay a pair; saving "pers2"
        // leaves the block alone.
        if (key == blockKey || key == recordKey) store_->set(recordKey, toStored(*persOf(bride)));
    }
    flush();
}

// Points into this object, so writing through the result changes the field itself. Numbers outside
// 1 to 3 give null, which callers must rule out before dereferencing.
std::optional<rt::Value::Bytes>* PlayerData::bmdOf(int bride) {
    switch (bride) {
    case 1: return &bmd1;
    case 2: return &bmd2;
    case 3: return &bmd3;
    default: return nullptr;
    }
}

com::data::BrideRecord* PlayerData::persOf(int bride) {
    switch (bride) {
    case 1: return &pers1;
    case 2: return &pers2;
    case 3: return &pers3;
    default: return nullptr;
    }
}

// The public entry points ask this first, since readBride and flush use the store pointer without
// testing it.
bool PlayerData::opened(const char* operation) const {
    if (!store_) rt::trace(std::string("ERROR: PlayerData.") + operation + " before the player store was opened");
    return store_ != nullptr;
}

void PlayerData::flush() {
    // The store answers at once; a refusal is already logged by the store itself.
    if (store_->flush() == rt::FlushStatus::Flushed) rt::trace("Player data written to disk");
    else rt::trace("Player data not saved");
}

}  // namespace com::utils
