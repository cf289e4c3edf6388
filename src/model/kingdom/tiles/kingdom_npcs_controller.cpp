#include "model/kingdom/tiles/kingdom_npcs_controller.h"

#include "model/game/coroutine_manager.h"
#include "model/kingdom/kingdom_manager.h"
#include "model/kingdom/map/kingdom_map_controller.h"
#include "model/kingdom/marches/kingdom_marches_controller.h"
#include "model/kingdom/tiles/kingdom_gatherings_controller.h"
#include "model/kingdom/tiles/npc_data.h"
#include "model/network/messages/world_messages.h"
#include "view/kingdom/kingdom_visual_objects.h"

namespace tidecrown {

void KingdomNPCsController::Init() {
    Kingdom().MarchController->marchCanceledEvent.Add(this, &KingdomNPCsController::OnMarchFinished);
}

void KingdomNPCsController::Reset() {
    Kingdom().MarchController->marchCanceledEvent.Remove(this, &KingdomNPCsController::OnMarchFinished);
}

void KingdomNPCsController::CreateNPCTile(const NPCItem& item) {
    if (MapController().AcceptsTile(item.maptile_id)) {
        MapController().AddData(base::Make<NPCData>(item.maptile_id, item.code, item.level));
    }
}

void KingdomNPCsController::DefeatNPC(const NPCDefeatedResponseData& data) {
    SendNPCRemoveEvent(data.tile_id);
    if (const base::Ref<TileData> raider = MapController().GetTileData(data.tile_id)) {
        CoroutineManager::Instance().StartCoroutine(PlayDefeat(raider, data.lair));
    }
}

base::Task KingdomNPCsController::PlayDefeat(base::Ref<TileData> raider, std::optional<GatheringItem> lair) {
    const base::Weak<KingdomMapController> map = Kingdom().MapController;
    if (const base::Ref<KingdomVisualInfo> view = VisualObjects().GetVisualInfo(raider->TileIndex())) {
        co_await base::Seconds(view->OnTileDataRemoved());
    }
    if (map) {
        map->RemoveData(raider);
        if (lair) {
            Kingdom().GatheringsController->CreateGatheringTile(*lair);
        }
    }
}

void KingdomNPCsController::OnMarchFinished(const base::Ref<MarchData>& march) {
    if (const base::Ref<KingdomVisualInfo> view = VisualObjects().GetVisualInfo(march->DestinationTile())) {
        view->OnMarchCanceld(march);
    }
}

}  // namespace tidecrown
