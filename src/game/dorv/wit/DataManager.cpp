/*
 * Reads and writes values in the store named by GAME_ID, opening it afresh in each call. When the
 * runtime has no stores, saving does nothing, loading gives an empty value and initData returns
 * the default, so callers carry on without storage.
 */
#include "dorv/wit/DataManager.h"

#include "runtime/core/log.h"
#include "runtime/services/services.h"

namespace dorv::wit {
namespace {

std::shared_ptr<rt::Store> openStore(const std::string& name) {
    auto& stores = rt::services().stores;
    if (!stores) {
        rt::trace("ERROR: no local stores for " + name);
        return nullptr;
    }
    return stores->open(name);
}

}  // namespace

void DataManager::saveData(const std::string& name, rt::Value data) {
    if (auto store = openStore(GAME_ID)) {
        store->set(name, std::move(data));
        store->flush();
    }
}

rt::Value DataManager::loadData(const std::string& name) const {
    auto store = openStore(GAME_ID);
    return store ? store->get(name) : rt::Value();
}

rt::Value DataManager::initData(const std::string& name, rt::Value defaultValue) {
    auto store = openStore(GAME_ID);
    if (!store) return defaultValue;
    if (!store->get(name).isEmpty()) return store->get(name);
    // The default is written too, so a later loadData gives it instead of an empty value.
    store->set(name, defaultValue);
    store->flush();
    return defaultValue;
}

}  // namespace dorv::wit
