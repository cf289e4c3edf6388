#pragma once

#include "base/ref.h"
#include "model/network/messages/map_types.h"
#include "model/network/messages/world_items.h"

namespace engine {
class Node;
}

namespace tidecrown {

class MarchData;

/// What opens the popups that a tap on the sea map asks for: the screens, once the program names them.
class MapPopupScreens {
public:
    virtual void ShowEmptyTile(TileType tileType, int tileIndex) = 0;
    /// Nothing opens for a tile that cannot be read.
    virtual void ShowElement(MapElementType type, const RawTile& tile, int tileIndex) = 0;
    virtual void ShowMarch(const base::Ref<MarchData>& march, const base::Ref<engine::Node>& ship) = 0;

protected:
    ~MapPopupScreens() = default;
};

/// The popups that a tap on the sea map asks for. Until the screens are named, a tap opens nothing.
namespace MapPopups {

void ShowEmptyTile(TileType tileType, int tileIndex);
void ShowElement(MapElementType type, const RawTile& tile, int tileIndex);
void ShowMarch(const base::Ref<MarchData>& march, const base::Ref<engine::Node>& ship);

/// Names the screens that open them, for the rest of the run.
void Use(MapPopupScreens& screens);

}  // namespace MapPopups

}  // namespace tidecrown
