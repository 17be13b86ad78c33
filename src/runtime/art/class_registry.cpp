/*
 * Stores one factory per linkage name and hands out pointers into the map, so a found factory must
 * not be used after its name is unbound.
 */
#include "runtime/art/class_registry.h"

namespace rt::art {

void ClassRegistry::bind(std::string linkageName, Factory factory) {
    factories_.insert_or_assign(std::move(linkageName), std::move(factory));
}

void ClassRegistry::unbind(std::string_view linkageName) {
    if (auto it = factories_.find(linkageName); it != factories_.end()) factories_.erase(it);
}

const ClassRegistry::Factory* ClassRegistry::find(std::string_view linkageName) const {
    auto it = factories_.find(linkageName);
    return it == factories_.end() ? nullptr : &it->second;
}

}  // namespace rt::art
