/*
 * Holds named key-value maps in memory and hands them whole to a backend on request.
 * StoreRegistry::open loads a name the first time and returns the same Store afterwards; changes
 * stay in that Store's map until flush passes it to save.
 */
#include "runtime/services/store.h"

#include "runtime/core/log.h"

namespace rt {

Store::Store(std::string name, Value::Map contents, std::shared_ptr<StoreBackend> backend)
    : name_(std::move(name)), contents_(std::move(contents)), backend_(std::move(backend)) {}

// The reference points into the map, or at one shared absent value, so it must not be used after
// the key is removed.
const Value& Store::get(std::string_view key) const {
    static const Value absent;
    auto it = contents_.find(key);
    return it == contents_.end() ? absent : it->second;
}

bool Store::set(const std::string& key, Value value) {
    if (value.isAbsent()) {
        remove(key);
        return true;
    }
    // A value exactly maxValueDepth deep is still accepted.
    if (nestingDepth(value) > maxValueDepth) {
        trace("store " + name_ + ": value of \"" + key + "\" nests too deep to be stored; not set");
        return false;
    }
    contents_.insert_or_assign(key, std::move(value));
    return true;
}

void Store::remove(std::string_view key) {
    auto it = contents_.find(key);
    if (it != contents_.end()) contents_.erase(it);
}

FlushStatus Store::flush() {
    std::string error;
    if (backend_->save(name_, contents_, error)) return FlushStatus::Flushed;
    trace("store " + name_ + ": flush failed, not saved: " + error);
    return FlushStatus::Failed;
}

StoreRegistry::StoreRegistry(std::shared_ptr<StoreBackend> backend) : backend_(std::move(backend)) {}

std::shared_ptr<Store> StoreRegistry::open(const std::string& name) {
    auto it = open_.find(name);
    if (it != open_.end()) return it->second;
    auto store = std::make_shared<Store>(name, backend_->load(name), backend_);
    // The registry keeps its own reference, so unflushed changes survive when every caller lets go
    // of the store.
    open_.emplace(name, store);
    return store;
}

Value::Map MemoryStoreBackend::load(const std::string& name) {
    auto it = saved_.find(name);
    return it == saved_.end() ? Value::Map{} : it->second;
}

bool MemoryStoreBackend::save(const std::string& name, const Value::Map& contents, std::string& error) {
    if (refuse_) {
        error = "writes refused";
        return false;
    }
    // Refused saves are not counted and leave the saved copy untouched.
    ++saves_;
    saved_[name] = contents;
    return true;
}

}  // namespace rt
