#pragma once
// The framework's handle on one named local store of the runtime: every call
// opens the store by name, so handles of the same name share one store, and
// every save is written to the device at once (a refused write is logged with
// its reason and the value stays in memory for the run). It keeps no copy.
#include <string>

#include "runtime/services/value.h"

namespace dorv::wit {

class DataManager {
public:
    explicit DataManager(std::string data_id) : GAME_ID(std::move(data_id)) {}

    void saveData(const std::string& name, rt::Value data);
    // Absent for a key never written.
    rt::Value loadData(const std::string& name) const;
    // Stores and writes `defaultValue` only when the key holds nothing (absent
    // or null); gives what the key holds.
    rt::Value initData(const std::string& name, rt::Value defaultValue);

private:
    std::string GAME_ID;
};

}  // namespace dorv::wit
