#pragma once
// Named local stores: persistent maps from text keys to values. A store is
// opened once per name per run and every opener shares that one object; its
// contents reach the device only through flush.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/services/value.h"

namespace rt {

enum class FlushStatus { Flushed, Failed };

// Where stores persist. The SQLite backend is the real one; MemoryStoreBackend
// is the test double.
class StoreBackend {
public:
    virtual ~StoreBackend() = default;
    // The contents last saved under `name` (empty for a store never saved).
    virtual Value::Map load(const std::string& name) = 0;
    // Replaces the whole saved store at once; false with `error` set when the
    // device refused, in which case the saved state is the previous one.
    virtual bool save(const std::string& name, const Value::Map& contents, std::string& error) = 0;
};

class Store {
public:
    Store(std::string name, Value::Map contents, std::shared_ptr<StoreBackend> backend);

    const std::string& name() const { return name_; }
    // Absent for a key never written.
    const Value& get(std::string_view key) const;
    const Value::Map& data() const { return contents_; }
    // Setting absent removes the key. A value nested deeper than the stored
    // form allows is refused (logged, false) and the key keeps its old value.
    bool set(const std::string& key, Value value);
    void remove(std::string_view key);
    // Writes the whole store durably, at once. A refusal is logged and the
    // in-memory contents stay as they are.
    FlushStatus flush();

private:
    std::string name_;
    Value::Map contents_;
    std::shared_ptr<StoreBackend> backend_;
};

// The stores of this run, by name.
class StoreRegistry {
public:
    explicit StoreRegistry(std::shared_ptr<StoreBackend> backend);
    std::shared_ptr<Store> open(const std::string& name);

private:
    std::shared_ptr<StoreBackend> backend_;
    std::map<std::string, std::shared_ptr<Store>, std::less<>> open_;
};

// Test double: keeps saved stores in memory; can be told to refuse writes.
class MemoryStoreBackend final : public StoreBackend {
public:
    Value::Map load(const std::string& name) override;
    bool save(const std::string& name, const Value::Map& contents, std::string& error) override;

    void refuseWrites(bool refuse) { refuse_ = refuse; }
    int saveCount() const { return saves_; }
    const std::map<std::string, Value::Map>& saved() const { return saved_; }

private:
    std::map<std::string, Value::Map> saved_;
    bool refuse_ = false;
    int saves_ = 0;
};

}  // namespace rt
