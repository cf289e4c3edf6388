#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/json/stream.h"

namespace tidecrown {

/// A map tile as the server sends it: texts by key, also for numbers, booleans and nested records.
/// An answer holds thousands of these with a dozen keys each, so a tile is one packed text, and the tiles that a
/// thread reads one after another share their room: one block from the heap for hundreds of tiles, let go with the
/// last of them. Copies share it too.
class RawTile {
public:
    RawTile() = default;
    RawTile(std::initializer_list<std::pair<std::string_view, std::string_view>> entries);
    RawTile(const RawTile& other) noexcept;
    RawTile(RawTile&& other) noexcept;
    RawTile& operator=(RawTile other) noexcept;
    ~RawTile();

    /// Valid while the tile lives. A null value counts as absent.
    [[nodiscard]] std::optional<std::string_view> Find(std::string_view key) const;
    [[nodiscard]] std::string ValueOr(std::string_view key, std::string_view fallback = {}) const;
    [[nodiscard]] bool contains(std::string_view key) const { return Find(key).has_value(); }
    [[nodiscard]] bool empty() const { return _size == 0; }

    void ReadJson(base::json::Node node);
    /// In one pass over the parsed list, with no call for a tile's members.
    static void ReadJsonList(base::json::Node node, std::vector<RawTile>& tiles);
    void WriteJson(base::json::Writer& writer) const;

private:
    struct Room;
    class Packing;

    /// Of the calling thread.
    static Packing& ThreadPacking();
    [[nodiscard]] std::string_view Packed() const;

    // Small, as an answer's list of tiles is a block of its own that is faulted in for every answer.
    Room* _room = nullptr;
    std::uint32_t _offset = 0;  // in the room, of the keys and values in turn, each after its length
    std::uint32_t _size = 0;
};

}  // namespace tidecrown
