/*
 * Keeps a group of allied reinforcing armies for each tile they guard or march to, driven by the
 * march controller's created, completed and canceled events. The handlers turn those marches into
 * additions and removals, which change the group first and raise the public events afterwards.
 * Questions about one user's army on a tile go through ArmyAt, which never creates a group.
 * GetReinforceData does create one, so code that empties a group has to call DropIfEmpty to take
 * it out of the map again.
 */
#include "model/kingdom/rallies/kingdom_reinforce_controller.h"

#include <algorithm>

#include "model/game/game_manager.h"
#include "model/game/user_manager.h"
#include "model/kingdom/kingdom_manager.h"
#include "model/kingdom/marches/kingdom_marches_controller.h"
#include "model/kingdom/marches/march_data.h"
#include "model/kingdom/users/user_data.h"

namespace tidecrown {
namespace {

// The type is compared first, so the owner is locked and checked for alliance only for marches of
// the wanted kind.
bool IsAllied(const MarchData& march, MarchType type) {
    return march.marchType == type && Game().user->IsAlly(march.OwnerUser.Lock());
}

}  // namespace

// The march controller must already exist here. Reset has to name the same three handlers to undo
// these subscriptions.
void KingdomReinforceController::Init() {
    Kingdom().MarchController->marchCreatedEvent.Add(this, &KingdomReinforceController::OnMarchCreated);
    Kingdom().MarchController->marchCompletedEvent.Add(this, &KingdomReinforceController::OnMarchCompleted);
    Kingdom().MarchController->marchCanceledEvent.Add(this, &KingdomReinforceController::OnMarchCanceled);
}

void KingdomReinforceController::Reset() {
    Kingdom().MarchController->marchCreatedEvent.Remove(this, &KingdomReinforceController::OnMarchCreated);
    Kingdom().MarchController->marchCompletedEvent.Remove(this, &KingdomReinforceController::OnMarchCompleted);
    Kingdom().MarchController->marchCanceledEvent.Remove(this, &KingdomReinforceController::OnMarchCanceled);
}

void KingdomReinforceController::OnMarchCreated(const base::Ref<MarchData>& march) {
    // A reinforcement that is already on its way back is not added, since it no longer heads for
    // the tile it would guard.
    if (IsAllied(*march, MarchType::REINFORCE) && !march->Returning) {
        AddArmyOf(*march, march->timerId);
    } else if (IsAllied(*march, MarchType::REINFORCE_RETURN)) {
        // A return march starts where the army stood guard, so the group to shrink is found by the
        // source tile and not by the destination.
        RemoveReinforcement(march->SourceTile(), march->OwnerUser->UserId);
    }
}

void KingdomReinforceController::OnMarchCompleted(const base::Ref<MarchData>& march) {
    const base::Ref<ReinforceData> group = _tileReinforcements.ValueOr(march->DestinationTile());
    if (IsAllied(*march, MarchType::REINFORCE) && !march->Returning) {
        // Without a group the army was not seen setting out, so it is added now with an empty task
        // id instead of the march's timer id. With a group, the army recorded there is told that
        // it has arrived.
        group ? group->ArmyReachedDestination(*march) : AddArmyOf(*march, {});
        OnReinforcementReachedDestination.Raise(march->DestinationTile(), march->OwnerUser->UserId);
    } else if (group && (march->marchType == MarchType::ATTACK || march->marchType == MarchType::RALLY_ATTACK)) {
        // An attack on the tile can change the guarding troops, so the group is marked dirty
        // whoever the attacker is. A tile without a group has nothing to mark.
        group->SetDirty();
    }
}

void KingdomReinforceController::OnMarchCanceled(const base::Ref<MarchData>& march) {
    if (IsAllied(*march, MarchType::REINFORCE)) {
        // A canceled reinforcement is still recorded under the tile it was heading for, hence the
        // destination here and the source in OnMarchCreated.
        RemoveReinforcement(march->DestinationTile(), march->OwnerUser->UserId);
    }
}

void KingdomReinforceController::AddArmyOf(const MarchData& march, const std::string& taskId) {
    AddReinforment(march.DestinationTile(),
                   base::Make<ArmyData>(march.OwnerUser->UserId, march.armyId, taskId, std::nullopt),
                   Kingdom().GetUserIdByTile(march.DestinationTile()));
}

void KingdomReinforceController::AddReinforment(int tileIndex, const base::Ref<ArmyData>& army,
                                                const std::string& reinforcedUserId) {
    const base::Ref<ReinforceData> group = GetReinforceData(tileIndex);
    // The group has one reinforced user, so each addition overwrites the id that the previous one
    // stored.
    group->reinforcedUserId = reinforcedUserId;
    group->AddArmy(army);
    onReinforcementAdded.Raise(tileIndex, army->userId);
}

void KingdomReinforceController::RemoveReinforcement(int tileIndex, const std::string& userId) {
    if (const base::Ref<ReinforceData> group = _tileReinforcements.ValueOr(tileIndex)) {
        group->RemoveArmy(userId);
        // The group is dropped before the event goes out, so a listener that asks about this user
        // on the tile already gets the state after the removal.
        DropIfEmpty(tileIndex);
        OnReinforcementRemove.Raise(tileIndex, userId);
    }
}

void KingdomReinforceController::RemoveAllReinforcements(const std::string& userId) {
    for (const int tile : _tileReinforcements.Keys()) {
        // RemoveReinforcement raises its event for any tile that has a group, so this check limits
        // the events to tiles where the user has an army. The call may also erase the tile's entry
        // while the loop is running.
        if (HasReinforcementsAt(tile, userId)) {
            RemoveReinforcement(tile, userId);
        }
    }
}

void KingdomReinforceController::DropIfEmpty(int tileIndex) {
    if (GetReinforceData(tileIndex)->IsEmpty()) {
        _tileReinforcements.erase(tileIndex);
    }
}

void KingdomReinforceController::UpdateTroops(int tileIndex, const std::string& userId, const TroopTable& troops) {
    if (const base::Ref<ArmyData> army = ArmyAt(tileIndex, userId)) {
        army->troops = troops;
    }
}

// Null means either that the tile has no group or that the user has no army in it; callers can't
// tell the two apart.
base::Ref<ArmyData> KingdomReinforceController::ArmyAt(int tileIndex, const std::string& userId) const {
    const base::Ref<ReinforceData> group = _tileReinforcements.ValueOr(tileIndex);
    return group ? group->GetArmy(userId) : nullptr;
}

bool KingdomReinforceController::HasReinforcementsAt(int tileIndex, const std::string& userId) const {
    return static_cast<bool>(ArmyAt(tileIndex, userId));
}

bool KingdomReinforceController::HasStaticReinforcementsAt(int tileIndex, const std::string& userId) const {
    const base::Ref<ArmyData> army = ArmyAt(tileIndex, userId);
    return army && army->HasReachedDestination();
}

bool KingdomReinforceController::HasMarchingReinforcementsAt(int tileIndex, const std::string& userId) const {
    const base::Ref<ArmyData> army = ArmyAt(tileIndex, userId);
    return army && army->IsMarching();
}

bool KingdomReinforceController::HasAnyReinforcements(const std::string& userId) const {
    // Entries can be dereferenced without a check because GetReinforceData, the one place that
    // inserts them, fills in the handle straight away.
    return std::ranges::any_of(_tileReinforcements,
                               [&](const auto& entry) { return entry.second->HasArmyFromUser(userId); });
}

bool KingdomReinforceController::IsUserReinforced() const {
    const base::Ref<ReinforceData> group = _tileReinforcements.ValueOr(Game().user->tileIndex());
    return group && group->HasReinformentInBase();
}

base::Ref<ReinforceData> KingdomReinforceController::GetReinforceData(int tileIndex) {
    // The reference points into the map, so assigning to it stores the new group there. Indexing a
    // missing tile first inserts a null handle, which the next lines replace.
    base::Ref<ReinforceData>& group = _tileReinforcements[tileIndex];
    if (!group) {
        group = base::Make<ReinforceData>();
    }
    return group;
}

void KingdomReinforceController::GetReinforcements(int tileIndex,
                                                   const base::Action<const ArmyGroup::Armies&>& callback) {
    const base::Ref<ReinforceData> group = _tileReinforcements.ValueOr(tileIndex);
    // A tile without a group is answered at once with a temporary empty collection, so the
    // callback must not keep the reference it is given.
    group ? group->GetArmies(callback) : base::CallIfSet(callback, ArmyGroup::Armies{});
}

void KingdomReinforceController::GetReinforceArmy() {
    GetReinforcements(Game().user->tileIndex(),
                      Guarded([this](const ArmyGroup::Armies& armies) { onGetArmyActionSucces.Raise(armies); }));
}

}  // namespace tidecrown
