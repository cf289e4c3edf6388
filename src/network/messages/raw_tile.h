#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "base/json/stream.h"

namespace tidecrown {

/// A map tile as the server sends it: texts by key, also for numbers, booleans and nested records.
/// An answer holds thousands of these with a dozen keys each, so a tile is one packed string.
class RawTile {
public:
    RawTile() = default;
    RawTile(std::initializer_list<std::pair<std::string_view, std::string_view>> entries);

    /// Valid while the tile lives. A null value counts as absent.
    [[nodiscard]] std::optional<std::string_view> Find(std::string_view key) const;
    [[nodiscard]] std::string ValueOr(std::string_view key, std::string_view fallback = {}) const;
    [[nodiscard]] bool contains(std::string_view key) const { return Find(key).has_value(); }
    [[nodiscard]] bool empty() const { return _packed.empty(); }

    void ReadJson(base::json::Node node);
    void WriteJson(base::json::Writer& writer) const;

private:
    std::string _packed;  // keys and values in turn, each after its length
};

}  // namespace tidecrown
