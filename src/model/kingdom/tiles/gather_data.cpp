/*
 * Holds the state of a gathering spot and passes occupant and status changes on to its view.
 * SetOccupant handles both arrival and departure; the user's own list of gatherings is left to the
 * caller. Speed, load and resource data are looked up in the design by resource and level.
 */
#include "model/kingdom/tiles/gather_data.h"

#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/map_data.h"
#include "model/economy/timers/timers_manager.h"
#include "model/economy/troops/troops.h"
#include "model/game/game_manager.h"
#include "model/kingdom/users/user_data.h"
#include "model/network/messages/world_items.h"

namespace tidecrown {

GatherData::GatherData(const GatheringItem& item)
    : resource(item.code), amount(item.amount), level(item.level), lairID(item.lair_id) {
    elementType = MapElementType::GATHERING;
    AddTileIndex(item.maptile_id);
}

void GatherData::SetOccupant(const base::Ref<UserData>& occupant, int capacity, const std::string& timerId,
                             const std::string& armyId) {
    // A repeated call with the same timer id leaves the timer running. If the spot holds "a" and
    // "b" arrives, "a" is canceled, provided it still exists.
    if (timerID != timerId && Game().timers->HasTimer(timerID)) {
        Game().timers->CancelTimer(timerID);
    }
    timerID = timerId;
    loadCapacity = capacity;
    armyID = armyId;
    if (OwnerUser) {
        // Unsubscribing before subscribing leaves a returning occupant with one subscription
        // instead of two.
        OwnerUser->userStatusListener.Remove(this);
    }
    if (occupant) {
        occupant->userStatusListener.Add(this);
    }
    OwnerUser = occupant;
    // The view is told last, so it reads the new owner, timer and capacity.
    gatherDataListener.Call(&IGatherDataListener::OnOccupantChanged, occupant);
}

void GatherData::OnStatusChange(UserStatus status) {
    gatherDataListener.Call(&IGatherDataListener::OnStatusChange, status);
}

int GatherData::GetTroopsNumber() const {
    return Troops::MarchArmyNumber(armyID);
}

base::Ref<ResourceTileData> GatherData::GetResourceData() const {
    return Design().gatheringData->GetResourceData(resource, level);
}

double GatherData::GetGatherSpeed() const {
    return Design().gatheringData->GetGatherSpeed(resource, level);
}

double GatherData::GetLoadValue() const {
    return Design().gatheringData->GetGatherLoadValue(resource, level);
}

}  // namespace tidecrown
