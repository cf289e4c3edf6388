#include "kingdom/visuals/kingdom_visual_info.h"

#include "core/game_manager.h"
#include "kingdom/kingdom_manager.h"
#include "kingdom/map/kingdom_map_controller.h"

namespace tidecrown {

const MapInfo& KingdomVisualInfo::Grid() {
    return Game().kingdom->MapController->mapInfo;
}

void KingdomVisualInfo::PlaceAt(engine::Vec3 position, Objects objects) {
    // The objects of a view share a parent mostly, whose placement in the world is worked out once for them.
    const engine::Node* parent = nullptr;
    engine::Vec3 local = position;
    for (const engine::Behaviour* object : objects) {
        if (!object) {
            continue;
        }
        engine::Node& node = object->GetNode();
        if (node.RawParent() != parent) {
            parent = node.RawParent();
            local = parent ? parent->ToLocal(position) : position;
        }
        node.SetLocalPosition(local);
    }
}

void KingdomVisualInfo::PlaceOnTile(int tileIndex, Objects objects) {
    PlaceAt(Grid().GetVisualPivot(tileIndex), objects);
}

}  // namespace tidecrown
