/*
 * Fills the behaviour table with the sea map's types, each under the name by which scenes and
 * templates refer to it. Each string repeats its type's name, and the two are not linked by the
 * compiler: renaming a class leaves the string, and so the data, as it was.
 */
#include "view/kingdom/kingdom_behaviours.h"

#include "engine/scene/behaviour_table.h"
#include "view/kingdom/bookmarks/bookmark_visual_data.h"
#include "view/kingdom/camera/kingdom_camera.h"
#include "view/kingdom/camera/kingdom_design.h"
#include "view/kingdom/camera/kingdom_input_events.h"
#include "view/kingdom/kingdom_fx_manager.h"
#include "view/kingdom/kingdom_visual_data.h"
#include "view/kingdom/map_design.h"
#include "view/kingdom/march/march_visual_data.h"
#include "view/kingdom/march/ship_visual_data.h"
#include "view/kingdom/npc/npc_visual_data.h"
#include "view/kingdom/sea_layers.h"
#include "view/kingdom/sites/encampment_visuals.h"
#include "view/kingdom/sites/gather_visual_data.h"
#include "view/kingdom/village/village_visual_data.h"

namespace tidecrown {

// A new behaviour that the sea map's data names needs its own line here, along with the header
// that defines it, since Add takes the type itself.
void AddKingdomBehaviours(engine::BehaviourTable& table) {
    table.Add<BookmarkVisualData>("BookmarkVisualData");
    table.Add<BookmarkVisualObject>("BookmarkVisualObject");
    table.Add<CloudMeshGenerator>("CloudMeshGenerator");
    table.Add<CloudRenderer>("CloudRenderer");
    table.Add<EncampmentVisualData>("EncampmentVisualData");
    table.Add<GatherMapObject>("GatherMapObject");
    table.Add<GatherVisualData>("GatherVisualData");
    table.Add<IslandsDescription>("IslandsDescription");
    table.Add<KingdomBookmark>("KingdomBookmark");
    table.Add<KingdomCamera>("KingdomCamera");
    table.Add<KingdomEncampHUD>("KingdomEncampHUD");
    // KingdomScene starts from this one: its first child is the container that is shown and
    // hidden, and it also holds the camera.
    table.Add<KingdomDesign>("KingdomDesign");
    table.Add<KingdomMarchHUD>("KingdomMarchHUD");
    table.Add<KingdomNPCHUD>("KingdomNPCHUD");
    table.Add<KingdomVillageBookmark>("KingdomVillageBookmark");
    table.Add<KingdomVillageHUD>("KingdomVillageHUD");
    table.Add<KingdomVisualData>("KingdomVisualData");
    table.Add<KingdomVisualRenderer>("KingdomVisualRenderer");
    table.Add<MapDataContainer>("MapDataContainer");
    table.Add<MapBadge>("MapBadge");
    // KingdomScene requires the resource Map/MapDesign as this type when it loads the map.
    table.Add<MapDesign>("MapDesign");
    table.Add<MarchLineObject>("MarchLineObject");
    table.Add<MarkerLift>("MarkerLift");
    table.Add<MarchVisualData>("MarchVisualData");
    table.Add<NPCMapAnimation>("NPCMapAnimation");
    table.Add<NPCMapObject>("NPCMapObject");
    table.Add<NPCVisualData>("NPCVisualData");
    table.Add<ScreenSized>("ScreenSized");
    table.Add<ShipObject>("ShipObject");
    table.Add<ShipVisualData>("ShipVisualData");
    table.Add<TeleportFX>("TeleportFX");
    // KingdomInputEvents requires Map/TileSelection as this type and clones it for the tile
    // marker.
    table.Add<TileHighlight>("TileHighlight");
    table.Add<TroopsObject>("TroopsObject");
    table.Add<VillageMapObject>("VillageMapObject");
    table.Add<VillageVisualData>("VillageVisualData");
    table.Add<WorldViewGlobals>("WorldViewGlobals");
}

}  // namespace tidecrown
