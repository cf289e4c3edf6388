#include "model/network/messages/raw_tile.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <new>

#include "base/json/packed_texts.h"

namespace tidecrown {
namespace {

namespace packed = base::json::packed;

/// A copy of a few bytes without a call: most keys and values of a tile are shorter than 16 bytes.
[[gnu::always_inline]] inline void CopyShort(char* to, const char* from, size_t size) {
    if (size <= packed::SLACK) {
        for (size_t at = 0; at < size; ++at) {
            to[at] = from[at];
        }
    } else {
        std::memcpy(to, from, size);
    }
}

/// Writes the text after its length and returns the end; the room was made before.
char* Pack(char* at, std::string_view text) {
    char* const bytes = packed::PackLength(at, text.size());
    CopyShort(bytes, text.data(), text.size());
    return bytes + text.size();
}

}  // namespace

/// Bytes that tiles pack their texts in, counted by the tiles that point into them and by the thread that still
/// packs into the rest. Tiles go from the thread that read them to another, so the count is atomic; the bytes that a
/// tile points at are written before it is handed over and never after.
struct RawTile::Room {
    static Room* Make(size_t capacity) { return new (::operator new(sizeof(Room) + capacity)) Room(capacity); }
    static void Share(Room* room) {
        if (room) {
            room->users.fetch_add(1, std::memory_order_relaxed);
        }
    }
    static void Leave(Room* room) {
        if (room && room->users.fetch_sub(1, std::memory_order_acq_rel) == 1) {
            room->~Room();
            ::operator delete(room);
        }
    }

    explicit Room(size_t size) : capacity(size) {}
    char* Bytes() { return reinterpret_cast<char*>(this + 1); }

    std::atomic<int> users = 1;
    const size_t capacity;
};

/// Packs one tile after another into the room of its thread, and starts a new room when one is full.
class RawTile::Packing final : public base::json::TextPacker {
public:
    ~Packing() { Room::Leave(_room); }

    void Begin() { _start = at; }
    void Add(std::string_view key, std::string_view value) {
        if (const size_t most = packed::MostRoomFor(key.size()) + packed::MostRoomFor(value.size());
            static_cast<size_t>(end - at) < most) {
            MakeRoom(most);
        }
        at = Pack(Pack(at, key), value);
    }
    /// Hands the texts packed since `Begin` to the tile.
    void Finish(RawTile& tile) {
        RawTile packed;
        if (at > _start) {
            Room::Share(_room);
            packed._room = _room;
            packed._offset = static_cast<std::uint32_t>(_start - _room->Bytes());
            packed._size = static_cast<std::uint32_t>(at - _start);
        }
        tile = std::move(packed);
    }
    /// Drops what was packed since `Begin`.
    void Abandon() { at = _start; }

    /// Moves to a new room, with the tile in hand and room for `more` bytes after it.
    void MakeRoom(size_t more) override {
        const auto inHand = static_cast<size_t>(at - _start);
        Room* const room = Room::Make(std::max(ROOM_SIZE, 2 * (inHand + more)));
        if (inHand > 0) {
            std::memcpy(room->Bytes(), _start, inHand);
        }
        Room::Leave(_room);
        _room = room;
        _start = room->Bytes();
        at = _start + inHand;
        end = room->Bytes() + room->capacity;
    }

private:
    /// A room of 32 KB takes about 500 tiles of the sea.
    static constexpr size_t ROOM_SIZE = size_t{32} << 10;

    Room* _room = nullptr;
    char* _start = nullptr;  // of the tile in hand
};

RawTile::Packing& RawTile::ThreadPacking() {
    thread_local Packing packing;
    return packing;
}

RawTile::RawTile(std::initializer_list<std::pair<std::string_view, std::string_view>> entries) {
    Packing& packing = ThreadPacking();
    packing.Begin();
    for (const auto& [key, value] : entries) {
        packing.Add(key, value);
    }
    packing.Finish(*this);
}

RawTile::RawTile(const RawTile& other) noexcept : _room(other._room), _offset(other._offset), _size(other._size) {
    Room::Share(_room);
}

RawTile::RawTile(RawTile&& other) noexcept
    : _room(std::exchange(other._room, nullptr)),
      _offset(std::exchange(other._offset, 0)),
      _size(std::exchange(other._size, 0)) {}

RawTile& RawTile::operator=(RawTile other) noexcept {
    std::swap(_room, other._room);
    std::swap(_offset, other._offset);
    std::swap(_size, other._size);
    return *this;
}

RawTile::~RawTile() {
    Room::Leave(_room);
}

std::string_view RawTile::Packed() const {
    return _room ? std::string_view(_room->Bytes() + _offset, _size) : std::string_view();
}

std::optional<std::string_view> RawTile::Find(std::string_view key) const {
    for (std::string_view rest = Packed(); !rest.empty();) {
        const bool found = packed::Unpack(rest) == key;
        const std::string_view value = packed::Unpack(rest);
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
    Packing& packing = ThreadPacking();
    packing.Begin();
    if (!node.IsNull()) {
        try {
            node.PackTexts(packing);
        } catch (...) {
            packing.Abandon();
            throw;
        }
    }
    packing.Finish(*this);
}

void RawTile::WriteJson(base::json::Writer& writer) const {
    writer.BeginObject();
    for (std::string_view rest = Packed(); !rest.empty();) {
        writer.Key(packed::Unpack(rest));
        writer.String(packed::Unpack(rest));
    }
    writer.EndObject();
}

}  // namespace tidecrown
