#pragma once

#include "base/enum_names.h"

namespace tidecrown {

/// The kind of a thing on the map.
NAMED_ENUM(MapElementType, NONE, VILLAGE, NPC, ENCAMPMENT, GATHERING, ISLAND, WONDER, MARCH);

/// The terrain of a cell.
NAMED_ENUM(TileType, SEA, LAND, SARGASSO, WONDERSAFE, MANGROVE);

/// How a village's last defence ended.
NAMED_ENUM(BattleState, EMPTY, VICTORY, DEFEAT);

}  // namespace tidecrown
