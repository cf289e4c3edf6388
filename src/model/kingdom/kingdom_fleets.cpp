/*
 * Passes what happens to the player's fleets on to resources, heroes and troops.
 * `FollowThePlayersFleets` and `GameDataLoaded` each join two events of the march and rally
 * controllers, and `LeaveThePlayersFleets` leaves all four. The march handlers check for
 * themselves that a fleet is the player's, and the rally handler that the player leads it.
 */
#include "model/economy/heroes/heroes_manager.h"
#include "model/economy/resources/resources_manager.h"
#include "model/economy/troops/troops_manager.h"
#include "model/game/game_manager.h"
#include "model/game/user_manager.h"
#include "model/kingdom/kingdom_manager.h"
#include "model/kingdom/marches/kingdom_marches_controller.h"
#include "model/kingdom/marches/march_data.h"
#include "model/kingdom/rallies/army_group.h"
#include "model/kingdom/rallies/kingdom_rallies_controller.h"
#include "model/kingdom/rallies/rally_data.h"
#include "model/kingdom/users/user_data.h"

namespace tidecrown {

bool KingdomManager::IsPlayerInDangerousWaters() {
    return GetUserData(Game().user->serverUserId())->IsInDangerousWaters();
}

bool KingdomManager::HasPlayerOffensiveMarches() {
    return GetUserData(Game().user->serverUserId())->HasOffensiveMarches();
}

void KingdomManager::FollowThePlayersFleets() {
    MarchController->marchCreatedEvent.Add(this, &KingdomManager::OnFleetSailed);
    RallyController->OnRallyStatusUpdate.Add(this, &KingdomManager::OnRallyChanged);
}

// Completed and cancelled marches are followed only from this call on, so earlier ones bring no
// hero back here.
void KingdomManager::GameDataLoaded() {
    MarchController->marchCompletedEvent.Add(this, &KingdomManager::OnFleetArrived);
    MarchController->marchCanceledEvent.Add(this, &KingdomManager::OnFleetCalledOff);
}

// Undoes both joining methods in one go, so `Reset` needs no other call for these events.
void KingdomManager::LeaveThePlayersFleets() {
    MarchController->marchCreatedEvent.RemoveAll(this);
    MarchController->marchCompletedEvent.RemoveAll(this);
    MarchController->marchCanceledEvent.RemoveAll(this);
    RallyController->OnRallyStatusUpdate.RemoveAll(this);
}

/// A shipment leaves the city with its cargo.
void KingdomManager::OnFleetSailed(const base::Ref<MarchData>& march) {
    // Only the outward trip of a shipment counts; the same fleet on its way back is skipped.
    if (march->marchType == MarchType::RESOURCE && !march->Returning && march->IsOwnedByPlayer()) {
        Game().resources->SyncBecauseOf(march);
    }
}

void KingdomManager::OnFleetArrived(const base::Ref<MarchData>& march) {
    // Reaching the target does not free the hero, only the end of the way back does.
    if (march->IsOwnedByPlayer() && march->hasHero && march->Returning) {
        Game().heroes->HeroReturned();
    }
}

/// A rally that is called off before it sails has no way back.
void KingdomManager::OnFleetCalledOff(const base::Ref<MarchData>& march) {
    // Any other cancelled march is passed over here; its hero counts as back when `OnFleetArrived`
    // sees the return end.
    const bool waiting = march->marchType == MarchType::RALLY_WAIT || march->marchType == MarchType::RALLY_LATE_WAIT;
    if (march->IsOwnedByPlayer() && march->hasHero && waiting) {
        Game().heroes->HeroReturned();
    }
}

/// The leader of a rally called off while it waited gets the troops back at once.
void KingdomManager::OnRallyChanged(const base::Ref<RallyData>& rally) {
    if (!rally->IsRallyLeader() || !rally->WasCanceledInWaiting()) {
        return;
    }
    // Takes only the player's own army out of the group. The other members' troops are not
    // touched, and a group without an army of the player changes nothing.
    const base::Ref<ArmyData> army = rally->armyGroup->GetArmy(Game().user->serverUserId());
    if (army && army->troops) {
        Game().troops->TakeBackTroops(*army->troops);
    }
}

}  // namespace tidecrown
