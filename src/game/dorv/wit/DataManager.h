#pragma once
// A named local store reached by key; every call opens the store by name, so
// objects of the same name share one store. Stands in for the framework's
// store with its interface until the framework is built.
#include <string>

#include "runtime/services/value.h"

namespace dorv::wit {

class DataManager {
public:
    explicit DataManager(std::string dataId) : GAME_ID(std::move(dataId)) {}

    // Sets the key and writes the store at once.
    void saveData(const std::string& name, rt::Value data);
    // Absent for a key never written.
    rt::Value loadData(const std::string& name) const;
    // Stores and writes `defaultValue` only when the key holds nothing; gives what the key holds.
    rt::Value initData(const std::string& name, rt::Value defaultValue);

    const std::string& name() const { return GAME_ID; }

private:
    std::string GAME_ID;
};

}  // namespace dorv::wit
