/*
 * Creates and removes encampments, keeping the owner's list and the map data in step. It also
 * holds outward marches that have finished before their camp is known: the march is registered by
 * destination tile, and creating the camp there releases it.
 */
#include "model/kingdom/tiles/kingdom_enchamps_controller.h"

#include "model/kingdom/kingdom_manager.h"
#include "model/kingdom/map/kingdom_map_controller.h"
#include "model/kingdom/marches/kingdom_marches_controller.h"
#include "model/kingdom/marches/march_data.h"
#include "model/kingdom/tiles/encamp_data.h"
#include "model/kingdom/users/kingdom_users_data.h"

namespace tidecrown {

base::Ref<EncampData> KingdomEnchampsController::CreateEncampData(const EncampmentItem& item) {
    return CreateEncampData(item.user_id, item.maptile_id, item.army_id, item.is_hero_present);
}

base::Ref<EncampData> KingdomEnchampsController::CreateEncampData(const std::string& userId, int tileIndex,
                                                                  const std::string& armyId, bool hasHero) {
    if (!MapController().AcceptsTile(tileIndex)) {
        return nullptr;
    }
    const base::Ref<UserData> owner = UsersData().GetUser(userId);
    auto encampment = base::Make<EncampData>(owner, tileIndex, armyId, hasHero);
    // One user has at most one listed encampment per tile, so a repeated item changes neither the
    // list nor the map. The waiting march and the event below are still handled.
    if (!owner->encampments.contains(tileIndex)) {
        owner->AddEncampment(tileIndex, encampment);
        MapController().AddOrReplaceData(encampment);
    }
    TryCompleteMarch(tileIndex);
    SendEncampmentEvent(tileIndex);
    return encampment;
}

void KingdomEnchampsController::RegisterUncompleteEncampOutwardMarch(const base::Ref<MarchData>& march) {
    // A second march registered for the same tile replaces the first.
    marchesWaitingToComplete[march->DestinationTile()] = march;
}

void KingdomEnchampsController::TryCompleteMarch(int tileIndex) {
    const auto waiting = marchesWaitingToComplete.find(tileIndex);
    if (waiting == marchesWaitingToComplete.end()) {
        return;
    }
    const base::Ref<MarchData> march = waiting->second;
    // The entry is erased before the march is removed, so anything that reacts to the removal no
    // longer finds it waiting. The local handle keeps the march alive meanwhile.
    marchesWaitingToComplete.erase(waiting);
    Kingdom().MarchController->RemoveMarch(march);
}

void KingdomEnchampsController::RemoveEncampmentData(const base::Ref<EncampData>& encampment, bool removeMapData) {
    const base::Ref<EncampData> leaving = encampment;  // the owner may hold the caller's handle
    if (!leaving || !leaving->OwnerUser || !leaving->OwnerUser->encampments.contains(leaving->TileIndex())) {
        return;
    }
    leaving->OwnerUser->RemoveEncampment(leaving->TileIndex());
    if (removeMapData) {
        MapController().RemoveData(leaving);
    }
    SendEncampmentEvent(leaving->TileIndex());
    // Unsubscribing comes last, and the copied handle keeps the encampment alive until then, even
    // after the owner's list and the map have let go of it.
    leaving->UnInit();
}

}  // namespace tidecrown
