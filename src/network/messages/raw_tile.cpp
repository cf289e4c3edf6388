#include "network/messages/raw_tile.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace tidecrown {
namespace {

/// A text shorter than this has its length in one byte; a longer one has this byte and four more.
constexpr unsigned char LONG_TEXT = 0xFF;

/// The most room that a key and its value take packed.
size_t PackedSize(std::string_view key, std::string_view value) {
    return 2 * (1 + sizeof(std::uint32_t)) + key.size() + value.size();
}

/// Writes the text after its length and returns the end; the room was made before.
char* Pack(char* at, std::string_view text) {
    if (text.size() < LONG_TEXT) {
        *at++ = static_cast<char>(text.size());
    } else {
        const auto length = static_cast<std::uint32_t>(text.size());
        *at++ = static_cast<char>(LONG_TEXT);
        std::memcpy(at, &length, sizeof(length));
        at += sizeof(length);
    }
    std::memcpy(at, text.data(), text.size());
    return at + text.size();
}

std::string_view Unpack(std::string_view& packed) {
    size_t length = static_cast<unsigned char>(packed.front());
    packed.remove_prefix(1);
    if (length == LONG_TEXT) {
        std::uint32_t longer = 0;
        std::memcpy(&longer, packed.data(), sizeof(longer));
        packed.remove_prefix(sizeof(longer));
        length = longer;
    }
    const std::string_view text = packed.substr(0, length);
    packed.remove_prefix(length);
    return text;
}

/// Keys and values packed in turn, in room that is kept from tile to tile.
class Packing {
public:
    void Clear() { _used = 0; }
    void Add(std::string_view key, std::string_view value) {
        if (const size_t most = PackedSize(key, value); _room.size() - _used < most) {
            _room.resize(std::max(2 * _room.size(), _used + most));
        }
        char* const start = _room.data();
        _used = static_cast<size_t>(Pack(Pack(start + _used, key), value) - start);
    }
    [[nodiscard]] std::string_view Packed() const { return {_room.data(), _used}; }

private:
    std::string _room;
    size_t _used = 0;
};

}  // namespace

RawTile::RawTile(std::initializer_list<std::pair<std::string_view, std::string_view>> entries) {
    Packing packing;
    for (const auto& [key, value] : entries) {
        packing.Add(key, value);
    }
    _packed = packing.Packed();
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
    // Packed first where the room is kept, then copied once, so that a tile holds no more than it needs:
    // an answer of the whole sea has tens of thousands of them.
    thread_local Packing packing;
    packing.Clear();
    if (!node.IsNull()) {
        node.ForEachMember([](std::string_view key, const base::json::Node& value) {
            if (!value.IsNull()) {
                packing.Add(key, value.AsString());
            }
        });
    }
    _packed = packing.Packed();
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
