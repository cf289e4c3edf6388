#include "model/network/messages/raw_tile.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <new>

#include "base/json/packed_texts.h"

namespace tidecrown {

namespace packed = base::json::packed;

/// Bytes that tiles pack their texts in, counted by the tiles that point into them and by the thread that still
/// packs into the rest. Tiles go from the thread that read them to another, so the count is atomic; the bytes that a
/// tile points at are written before it is handed over and never after.
struct RawTile::Room {
    /// Counted for `users` to begin with.
    static Room* Make(size_t capacity, int users) {
        return new (::operator new(sizeof(Room) + capacity)) Room(capacity, users);
    }
    static void Share(Room* room) {
        if (room) {
            room->users.fetch_add(1, std::memory_order_relaxed);
        }
    }
    /// For `count` users at once.
    static void Leave(Room* room, int count = 1) {
        if (room && room->users.fetch_sub(count, std::memory_order_acq_rel) == count) {
            room->~Room();
            ::operator delete(room);
        }
    }

    Room(size_t size, int count) : users(count), capacity(size) {}
    char* Bytes() { return reinterpret_cast<char*>(this + 1); }

    std::atomic<int> users;
    const size_t capacity;
};

/// Packs one tile after another into the room of its thread, and starts a new room when one is full. The thread
/// holds more shares of its room than it can ever hand out, and hands one to each tile that it packs without an
/// atomic step, which would wait for the tile's bytes to be written; it gives back the rest when it leaves the room.
class RawTile::Packing final : public base::json::TextPacker {
public:
    ~Packing() { LeaveRoom(); }

    void Begin() { _start = at; }
    void Add(std::string_view key, std::string_view value) {
        if (const size_t most = packed::RoomFor(key.size()) + packed::RoomFor(value.size());
            static_cast<size_t>(end - at) < most) {
            MakeRoom(most);
        }
        at = packed::Pack(packed::Pack(at, key), value);
    }
    /// Hands the texts packed since `Begin` to the tile.
    void Finish(RawTile& tile) {
        RawTile packed;
        Hand(packed);
        tile = std::move(packed);
    }
    /// Packs each element of `list` into a new tile at the end of `tiles`.
    void PackEach(base::json::Node list, std::vector<RawTile>& tiles) {
        _tiles = &tiles;
        Begin();
        try {
            list.PackEachTexts(*this);
        } catch (...) {
            Abandon();
            _tiles = nullptr;
            throw;
        }
        _tiles = nullptr;
    }
    void ElementPacked() override {
        Hand(_tiles->emplace_back());
        Begin();
    }
    /// Drops what was packed since `Begin`.
    void Abandon() { at = _start; }

    /// Moves to a new room, with the tile in hand and room for `more` bytes after it.
    void MakeRoom(size_t more) override {
        const auto inHand = static_cast<size_t>(at - _start);
        Room* const room = Room::Make(std::max(ROOM_SIZE, 2 * (inHand + more)), SHARES);
        if (inHand > 0) {
            std::memcpy(room->Bytes(), _start, inHand);
        }
        LeaveRoom();
        _room = room;
        _start = room->Bytes();
        at = _start + inHand;
        end = room->Bytes() + room->capacity;
    }

private:
    /// A room of 32 KB takes about 270 tiles of the sea.
    static constexpr size_t ROOM_SIZE = size_t{32} << 10;
    /// More than the tiles that a room can take: each takes ten bytes or more, and its place in the room is 32 bits.
    static constexpr int SHARES = 1 << 30;

    /// To a tile that holds nothing.
    void Hand(RawTile& empty) {
        if (at > _start) {
            ++_handedOut;
            empty._room = _room;
            empty._offset = static_cast<std::uint32_t>(_start - _room->Bytes());
            empty._size = static_cast<std::uint32_t>(at - _start);
        }
    }

    void LeaveRoom() {
        Room::Leave(_room, SHARES - _handedOut);
        _handedOut = 0;
    }

    Room* _room = nullptr;
    int _handedOut = 0;                      // of the room's shares that this holds
    char* _start = nullptr;                  // of the tile in hand
    std::vector<RawTile>* _tiles = nullptr;  // that `PackEach` fills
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

void RawTile::ReadJsonList(base::json::Node node, std::vector<RawTile>& tiles) {
    tiles.reserve(node.Size());
    ThreadPacking().PackEach(node, tiles);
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
