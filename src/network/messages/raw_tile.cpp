#include "network/messages/raw_tile.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <new>

namespace tidecrown {
namespace {

/// A text shorter than this has its length in one byte; a longer one has this byte and four more.
constexpr unsigned char LONG_TEXT = 0xFF;

/// The most room that a key and its value take packed.
size_t PackedSize(std::string_view key, std::string_view value) {
    return 2 * (1 + sizeof(std::uint32_t)) + key.size() + value.size();
}

/// Copies `size` bytes, from one to two words of them, as the first and the last word, which may overlap.
template <class Word>
[[gnu::always_inline]] inline void CopyEnds(char* to, const char* from, size_t size) {
    Word head{};
    Word tail{};
    std::memcpy(&head, from, sizeof(Word));
    std::memcpy(&tail, from + size - sizeof(Word), sizeof(Word));
    std::memcpy(to, &head, sizeof(Word));
    std::memcpy(to + size - sizeof(Word), &tail, sizeof(Word));
}

/// A copy of a few bytes without a call: most keys and values of a tile are shorter than 16 bytes.
[[gnu::always_inline]] inline void CopyShort(char* to, const char* from, size_t size) {
    if (size >= 8 && size <= 16) {
        CopyEnds<std::uint64_t>(to, from, size);
    } else if (size >= 4 && size < 8) {
        CopyEnds<std::uint32_t>(to, from, size);
    } else if (size < 4) {
        for (size_t at = 0; at < size; ++at) {
            to[at] = from[at];
        }
    } else {
        std::memcpy(to, from, size);
    }
}

/// Writes the text after its length and returns the end; the room was made before.
[[gnu::always_inline]] inline char* Pack(char* at, std::string_view text) {
    if (text.size() < LONG_TEXT) [[likely]] {
        *at++ = static_cast<char>(text.size());
    } else {
        const auto length = static_cast<std::uint32_t>(text.size());
        *at++ = static_cast<char>(LONG_TEXT);
        std::memcpy(at, &length, sizeof(length));
        at += sizeof(length);
    }
    CopyShort(at, text.data(), text.size());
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
class RawTile::Packing {
public:
    ~Packing() { Room::Leave(_room); }

    void Begin() { _start = _end; }
    [[gnu::always_inline]] void Add(std::string_view key, std::string_view value) {
        if (const size_t most = PackedSize(key, value); _room == nullptr || _room->capacity - _end < most)
            [[unlikely]] {
            MoveTo(most);
        }
        char* const bytes = _room->Bytes();
        _end = static_cast<size_t>(Pack(Pack(bytes + _end, key), value) - bytes);
    }
    /// Hands the texts packed since `Begin` to the tile.
    void Finish(RawTile& tile) {
        RawTile packed;
        if (_end > _start) {
            Room::Share(_room);
            packed._room = _room;
            packed._offset = static_cast<std::uint32_t>(_start);
            packed._size = static_cast<std::uint32_t>(_end - _start);
        }
        tile = std::move(packed);
    }

private:
    /// A room of 32 KB takes about 500 tiles of the sea.
    static constexpr size_t ROOM_SIZE = size_t{32} << 10;

    /// To a new room, with the tile in hand and room for `more` bytes after it.
    void MoveTo(size_t more) {
        const size_t inHand = _end - _start;
        Room* const room = Room::Make(std::max(ROOM_SIZE, 2 * (inHand + more)));
        if (inHand > 0) {
            std::memcpy(room->Bytes(), _room->Bytes() + _start, inHand);
        }
        Room::Leave(_room);
        _room = room;
        _start = 0;
        _end = inHand;
    }

    Room* _room = nullptr;
    size_t _start = 0;  // of the tile in hand
    size_t _end = 0;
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
    Packing& packing = ThreadPacking();
    packing.Begin();
    if (!node.IsNull()) {
        node.ForEachMember([&packing](std::string_view key, const base::json::Node& value) {
            if (!value.IsNull()) {
                packing.Add(key, value.AsString());
            }
        });
    }
    packing.Finish(*this);
}

void RawTile::WriteJson(base::json::Writer& writer) const {
    writer.BeginObject();
    for (std::string_view rest = Packed(); !rest.empty();) {
        writer.Key(Unpack(rest));
        writer.String(Unpack(rest));
    }
    writer.EndObject();
}

}  // namespace tidecrown
