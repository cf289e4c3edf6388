/*
 * Forwards popup requests to the screens last named through Use, and drops them while there are
 * none.
 */
#include "view/kingdom/camera/map_popups.h"

namespace tidecrown {

namespace {

MapPopupScreens* current = nullptr;

}  // namespace

void MapPopups::ShowEmptyTile(TileType tileType, int tileIndex) {
    if (current) {
        current->ShowEmptyTile(tileType, tileIndex);
    }
}

void MapPopups::ShowElement(MapElementType type, const RawTile& tile, int tileIndex) {
    if (current) {
        current->ShowElement(type, tile, tileIndex);
    }
}

void MapPopups::ShowMarch(const base::Ref<MarchData>& march, const base::Ref<engine::Node>& ship) {
    if (current) {
        current->ShowMarch(march, ship);
    }
}

// Only the address is kept, so the screens must outlive every later Show call. A second call
// replaces the first.
void MapPopups::Use(MapPopupScreens& screens) {
    current = &screens;
}

}  // namespace tidecrown
