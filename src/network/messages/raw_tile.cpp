#include "network/messages/raw_tile.h"

#include <cstdint>
#include <cstring>

namespace tidecrown {
namespace {

using Length = std::uint32_t;

/// Enough for a village, the largest kind of tile.
constexpr size_t USUAL_SIZE = 384;

void Pack(std::string& packed, std::string_view text) {
    const auto length = static_cast<Length>(text.size());
    packed.append(reinterpret_cast<const char*>(&length), sizeof(length)).append(text);
}

std::string_view Unpack(std::string_view& packed) {
    Length length = 0;
    std::memcpy(&length, packed.data(), sizeof(length));
    const std::string_view text = packed.substr(sizeof(length), length);
    packed.remove_prefix(sizeof(length) + length);
    return text;
}

}  // namespace

RawTile::RawTile(std::initializer_list<std::pair<std::string_view, std::string_view>> entries) {
    for (const auto& [key, value] : entries) {
        Pack(_packed, key);
        Pack(_packed, value);
    }
}

std::optional<std::string_view> RawTile::Find(std::string_view key) const {
    for (std::string_view rest = _packed; !rest.empty();) {
        const bool found = Unpack(rest) == key;
        const std::string_view value = Unpack(rest);
        if (found) {
            return value;
        }
    }
    return std::nullopt;
}

std::string RawTile::ValueOr(std::string_view key, std::string_view fallback) const {
    return std::string(Find(key).value_or(fallback));
}

void RawTile::ReadJson(base::json::Node node) {
    _packed.clear();
    if (node.IsNull()) {
        return;
    }
    _packed.reserve(USUAL_SIZE);
    node.ForEachMember([this](std::string_view key, base::json::Node value) {
        if (!value.IsNull()) {
            Pack(_packed, key);
            Pack(_packed, value.AsString());
        }
    });
}

void RawTile::WriteJson(base::json::Writer& writer) const {
    writer.BeginObject();
    for (std::string_view rest = _packed; !rest.empty();) {
        writer.Key(Unpack(rest));
        writer.String(Unpack(rest));
    }
    writer.EndObject();
}

}  // namespace tidecrown
