/*
 * Places gathering spots on the map and keeps their occupants in step with gather timers. A new
 * gather timer leads to OnOccupyGather, which updates the users' lists, then the spot, and then
 * raises the change event. Release runs the same way with no new occupant, and may also take the
 * spot off the map.
 */
#include "model/kingdom/tiles/kingdom_gatherings_controller.h"

#include "base/log.h"
#include "model/economy/timers/timers_manager.h"
#include "model/game/game_manager.h"
#include "model/kingdom/kingdom_manager.h"
#include "model/kingdom/map/kingdom_map_controller.h"
#include "model/kingdom/marches/kingdom_marches_controller.h"
#include "model/kingdom/tiles/gather_data.h"
#include "model/kingdom/users/kingdom_users_data.h"
#include "model/network/messages/timer_extra_data.h"

namespace tidecrown {

KingdomGatheringsController::KingdomGatheringsController() {
    Game().timers->SubscribeToTimerCreate(this, &KingdomGatheringsController::OnTimerCreate);
}

void KingdomGatheringsController::OnTimerCreate(const base::Ref<TimerCalv>& timer) {
    // Timers can be created while there is no map controller, and those are ignored here.
    if (timer->timerType() == TimerType::gather && Kingdom().MapController) {
        OnOccupyGather(timer);
    }
}

void KingdomGatheringsController::CreateGatheringTile(const GatheringItem& item) {
    if (MapController().AcceptsTile(item.maptile_id) && !MapController().GetTileData<GatherData>(item.maptile_id)) {
        MapController().AddData(base::Make<GatherData>(item));
    }
}

void KingdomGatheringsController::OnOccupyGather(const base::Ref<TimerCalv>& timer) {
    const auto fleet = timer->Data().GetExtraData<GatherTimerResponseData>();
    const base::Ref<GatherData> spot = fleet ? MapController().GetTileData<GatherData>(fleet->dest_tile_id) : nullptr;
    if (!spot) {
        return;
    }
    const base::Ref<UserData> occupant = UsersData().GetUser(fleet->user_id);
    // The previous owner has to be read before SetOccupant replaces it. When the same user
    // occupies the spot again, the lists are left alone and only the timer, capacity and army are
    // refreshed.
    if (const base::Ref<UserData> previous = spot->OwnerUser; previous != occupant) {
        if (previous && previous->gatherings.contains(spot->TileIndex())) {
            previous->RemoveGathering(spot->TileIndex());
        }
        occupant->AddGathering(spot->TileIndex(), spot);
    }
    spot->SetOccupant(occupant, fleet->army_capacity, timer->TimerId(), fleet->army_id);
    SendGatherEvent(spot->TileIndex());
}

void KingdomGatheringsController::OnReleaseGather(int tileIndex, bool removedFromMap) {
    if (const base::Ref<GatherData> spot = MapController().GetTileData<GatherData>(tileIndex)) {
        OnReleaseGather(spot, removedFromMap);
    }
}

void KingdomGatheringsController::OnReleaseGather(const base::Ref<GatherData>& spot, bool removedFromMap) {
    const int tile = spot->TileIndex();
    if (spot->OwnerUser) {
        // The user's list is updated first, because RemoveOccupant clears the owner that leads to
        // it.
        spot->OwnerUser->RemoveGathering(tile);
    } else {
        base::Log::Warning("[Kingdom] gather is being released withoud previously having an owner.");
    }
    spot->RemoveOccupant();
    Kingdom().MarchController->RemoveGatherAttackFromIncomingMarches(tile);
    // Exactly one event follows: removal when the spot leaves the map, otherwise a change, as the
    // spot stays there unoccupied.
    if (removedFromMap) {
        MapController().RemoveData(spot);
        SendGatherRemoveEvent(tile);
    } else {
        SendGatherEvent(tile);
    }
}

}  // namespace tidecrown
