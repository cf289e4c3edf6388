/*
 * Puts raiders on the map and takes them off after defeat. DefeatNPC announces the removal and
 * starts a coroutine that waits for the scene's animation, removes the raider and then places the
 * lair, if there is one.
 */
#include "model/kingdom/tiles/kingdom_npcs_controller.h"

#include "model/game/coroutine_manager.h"
#include "model/kingdom/kingdom_manager.h"
#include "model/kingdom/kingdom_scene_listener.h"
#include "model/kingdom/map/kingdom_map_controller.h"
#include "model/kingdom/tiles/kingdom_gatherings_controller.h"
#include "model/kingdom/tiles/npc_data.h"
#include "model/network/messages/world_messages.h"

namespace tidecrown {
namespace {

std::optional<float> ShowDefeat(int tileIndex) {
    const base::Ref<KingdomSceneListener> scene = KingdomSceneListener::Current();
    return scene ? scene->PlayRaiderDefeat(tileIndex) : std::nullopt;
}

}  // namespace

void KingdomNPCsController::CreateNPCTile(const NPCItem& item) {
    if (MapController().AcceptsTile(item.maptile_id)) {
        MapController().AddData(base::Make<NPCData>(item.maptile_id, item.code, item.level));
    }
}

void KingdomNPCsController::DefeatNPC(const NPCDefeatedResponseData& data) {
    // Listeners are told before the raider's data goes, and even when the tile holds no data.
    SendNPCRemoveEvent(data.tile_id);
    if (const base::Ref<TileData> raider = MapController().GetTileData(data.tile_id)) {
        CoroutineManager::Instance().StartCoroutine(PlayDefeat(raider, data.lair));
    }
}

// The arguments are taken by value because the coroutine outlives the caller's variables.
base::Task KingdomNPCsController::PlayDefeat(base::Ref<TileData> raider, std::optional<GatheringItem> lair) {
    // The map may disappear during the wait, so it is held weakly and checked again afterwards.
    const base::Weak<KingdomMapController> map = Kingdom().MapController;
    // With no scene, or no duration from it, the raider is removed without waiting.
    if (const std::optional<float> shown = ShowDefeat(raider->TileIndex())) {
        co_await base::Seconds(*shown);
    }
    if (map) {
        map->RemoveData(raider);
        if (lair) {
            Kingdom().GatheringsController->CreateGatheringTile(*lair);
        }
    }
}

}  // namespace tidecrown
