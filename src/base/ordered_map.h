#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <tsl/ordered_map.h>
#include <tsl/ordered_set.h>

namespace base {

namespace detail {

/// Text keys are looked up by view, so a literal costs no allocation.
template <class Key>
struct KeyTraits {
    using Lookup = const Key&;
    using Hash = std::hash<Key>;
    using Equal = std::equal_to<Key>;
};
template <>
struct KeyTraits<std::string> {
    using Lookup = std::string_view;
    using Hash = std::hash<std::string_view>;
    using Equal = std::equal_to<>;
};

[[noreturn]] void ThrowMissingKey(std::string_view key);
[[noreturn]] void ThrowMissingKey(long long key);

}  // namespace detail

/// A hash map that iterates in insertion order. Like a vector's, its references and iterators do
/// not survive an insertion or an erasure, and erasing takes linear time.
template <class Key, class Value>
class OrderedMap {
    using Traits = detail::KeyTraits<Key>;
    using Lookup = typename Traits::Lookup;

public:
    using key_type = Key;
    using mapped_type = Value;
    using value_type = std::pair<Key, Value>;
    using iterator = value_type*;  // the key must not be changed through it
    using const_iterator = const value_type*;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> entries) { _map.insert(entries); }

    iterator begin() { return const_cast<iterator>(_map.data()); }
    iterator end() { return begin() + size(); }
    const_iterator begin() const { return _map.data(); }
    const_iterator end() const { return begin() + size(); }
    [[nodiscard]] size_t size() const { return _map.size(); }
    [[nodiscard]] bool empty() const { return _map.empty(); }
    [[nodiscard]] bool contains(Lookup key) const { return Find(key) != nullptr; }

    /// Null when the key is absent.
    [[nodiscard]] const Value* Find(Lookup key) const {
        const auto found = _map.find(key);
        return found == _map.end() ? nullptr : &found->second;
    }
    [[nodiscard]] Value* Find(Lookup key) { return const_cast<Value*>(std::as_const(*this).Find(key)); }
    [[nodiscard]] Value ValueOr(Lookup key, Value fallback = {}) const {
        const Value* found = Find(key);
        return found ? *found : std::move(fallback);
    }

    /// Throws an error that names an absent key.
    const Value& at(Lookup key) const {
        if (const Value* found = Find(key)) {
            return *found;
        }
        if constexpr (std::is_convertible_v<Lookup, std::string_view>) {
            detail::ThrowMissingKey(key);
        } else if constexpr (std::is_integral_v<Key> || std::is_enum_v<Key>) {
            detail::ThrowMissingKey(static_cast<long long>(key));
        } else {
            detail::ThrowMissingKey("?");
        }
    }
    Value& at(Lookup key) { return const_cast<Value&>(std::as_const(*this).at(key)); }
    Value& operator[](Key key) { return _map[std::move(key)]; }

    /// False, and no change, when the key is there.
    bool TryAdd(Key key, Value value) { return _map.try_emplace(std::move(key), std::move(value)).second; }
    bool erase(Lookup key) { return _map.erase(key) > 0; }
    /// `predicate` takes the key and the value.
    template <class Predicate>
    void EraseIf(Predicate predicate) {
        OrderedMap kept;
        for (auto& [key, value] : *this) {
            if (!predicate(key, value)) {
                kept.TryAdd(key, std::move(value));
            }
        }
        *this = std::move(kept);
    }
    void clear() { _map.clear(); }
    void reserve(size_t count) { _map.reserve(count); }

    /// Copies, safe to walk while the map changes.
    [[nodiscard]] std::vector<Key> Keys() const {
        std::vector<Key> keys;
        for (const value_type& entry : *this) {
            keys.push_back(entry.first);
        }
        return keys;
    }
    [[nodiscard]] std::vector<Value> Values() const {
        std::vector<Value> values;
        for (const value_type& entry : *this) {
            values.push_back(entry.second);
        }
        return values;
    }

    bool operator==(const OrderedMap& other) const { return _map == other._map; }

private:
    tsl::ordered_map<Key, Value, typename Traits::Hash, typename Traits::Equal, std::allocator<value_type>,
                     std::vector<value_type>>
        _map;
};

/// A hash set that iterates in insertion order.
template <class Key>
using OrderedSet = tsl::ordered_set<Key, typename detail::KeyTraits<Key>::Hash, typename detail::KeyTraits<Key>::Equal,
                                    std::allocator<Key>, std::vector<Key>>;

}  // namespace base
