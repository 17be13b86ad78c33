#pragma once
// The object type of the art files' JSON: an object's members in file order, in
// one vector. nlohmann::ordered_map keeps its keys const, so its vector cannot
// move a member when it grows and deep-copies every nested value instead; here
// the keys are plain, and growing moves them.
#include <algorithm>
#include <functional>
#include <iterator>
#include <utility>
#include <vector>

namespace rt::art {

template <class Key, class T, class IgnoredLess = std::less<Key>, class IgnoredAllocator = void>
class OrderedMembers : public std::vector<std::pair<Key, T>> {
    using Container = std::vector<std::pair<Key, T>>;

    template <class K>
    static constexpr bool kComparable = requires(const Key& a, const K& b) {
        a == b;
    };

public:
    using key_type = Key;
    using mapped_type = T;
    using key_compare = std::equal_to<>;
    using Container::Container;
    using typename Container::const_iterator;
    using typename Container::iterator;
    using typename Container::size_type;
    using typename Container::value_type;

    template <class K>
    requires kComparable<K> iterator find(const K& key) {
        return std::find_if(this->begin(), this->end(), [&](const value_type& m) { return m.first == key; });
    }
    template <class K>
    requires kComparable<K> const_iterator find(const K& key)
    const {
        return std::find_if(this->begin(), this->end(), [&](const value_type& m) { return m.first == key; });
    }
    template <class K>
    requires kComparable<K> size_type count(const K& key)
    const { return find(key) == this->end() ? 0 : 1; }
    template <class K, class V>
    requires kComparable<K> std::pair<iterator, bool> emplace(K&& key, V&& value) {
        if (auto it = find(key); it != this->end()) return {it, false};
        Container::emplace_back(std::forward<K>(key), std::forward<V>(value));
        return {std::prev(this->end()), true};
    }
    template <class K>
    requires kComparable<K> T& operator[](K&& key) { return emplace(std::forward<K>(key), T{}).first->second; }
};

}  // namespace rt::art
