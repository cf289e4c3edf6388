#pragma once

#include "base/ref.h"
#include "model/kingdom/map/map_types.h"
#include "model/network/messages/world_items.h"

namespace engine {
class Node;
}

namespace tidecrown {

class MarchData;

/// The popups that a tap on the sea map asks for.
namespace MapPopups {

void ShowEmptyTile(TileType tileType, int tileIndex);
/// Nothing opens for a tile that cannot be read.
void ShowElement(MapElementType type, const RawTile& tile, int tileIndex);
void ShowMarch(const base::Ref<MarchData>& march, const base::Ref<engine::Node>& ship);

}  // namespace MapPopups

}  // namespace tidecrown
