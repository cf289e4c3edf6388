#pragma once

#include <cstdint>

#include "base/enum_names.h"

namespace tidecrown {

/// The kind of a thing on the map.
NAMED_ENUM(MapElementType, NONE, VILLAGE, NPC, ENCAMPMENT, GATHERING, ISLAND, WONDER, MARCH);

/// The terrain of a cell. The sea map keeps one for each of its cells, a quarter of a million, from the login on, so
/// it is a byte; this is what `NAMED_ENUM` makes, with the type beside it.
enum class TileType : std::uint8_t { SEA, LAND, SARGASSO, WONDERSAFE, MANGROVE };
[[maybe_unused]] inline constexpr const char* DescribeEnum(TileType) {
    return "TileType:SEA, LAND, SARGASSO, WONDERSAFE, MANGROVE";
}

/// How a village's last defence ended.
NAMED_ENUM(BattleState, EMPTY, VICTORY, DEFEAT);

}  // namespace tidecrown
