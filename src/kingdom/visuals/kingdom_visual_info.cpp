#include "kingdom/visuals/kingdom_visual_info.h"

#include "core/game_manager.h"
#include "kingdom/kingdom_manager.h"
#include "kingdom/map/kingdom_map_controller.h"

namespace tidecrown {

const MapInfo& KingdomVisualInfo::Grid() {
    return Game().kingdom->MapController->mapInfo;
}

void KingdomVisualInfo::PlaceAt(engine::Vec3 position, Objects objects) {
    for (const engine::Behaviour* object : objects) {
        if (object) {
            object->GetNode().SetPosition(position);
        }
    }
}

void KingdomVisualInfo::PlaceOnTile(int tileIndex, Objects objects) {
    PlaceAt(Grid().GetVisualPivot(tileIndex), objects);
}

}  // namespace tidecrown
