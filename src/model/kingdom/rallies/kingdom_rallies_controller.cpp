/*
 * Follows each rally from its record to its end by listening to marches. `CreateRallyTimer` stores
 * the rally and starts its timer; the created and completed events of the march controller then
 * move it through its phases, add and remove armies, and finally drop it. The request methods only
 * send and pass the outcome to their callbacks. Lookups run over the one map `_rallyDict`, so a
 * rally erased from it is unknown to every method here.
 */
#include "model/kingdom/rallies/kingdom_rallies_controller.h"

#include "base/log.h"
#include "model/economy/timers/timers_manager.h"
#include "model/game/game_manager.h"
#include "model/game/user_manager.h"
#include "model/kingdom/kingdom_manager.h"
#include "model/kingdom/map/kingdom_map_controller.h"
#include "model/kingdom/marches/kingdom_marches_controller.h"
#include "model/kingdom/marches/march_data.h"
#include "model/kingdom/rallies/rally_data.h"
#include "model/kingdom/users/kingdom_users_data.h"
#include "model/network/messages/march_messages.h"
#include "model/network/requests_manager.h"

namespace tidecrown {

// The handlers are added before the first rallies are read, so that marches created while their
// timers start are not missed.
void KingdomRalliesController::Init(const GetAllRalliesResponseData& rallies) {
    Kingdom().MarchController->marchCreatedEvent.Add(this, &KingdomRalliesController::OnMarchCreated);
    Kingdom().MarchController->marchCompletedEvent.Add(this, &KingdomRalliesController::OnMarchFinished);
    UpdateRalliesData(rallies);
}

void KingdomRalliesController::Reset() {
    Kingdom().MarchController->marchCreatedEvent.Remove(this, &KingdomRalliesController::OnMarchCreated);
    Kingdom().MarchController->marchCompletedEvent.Remove(this, &KingdomRalliesController::OnMarchFinished);
}

// Only adds: a rally that is missing from the answer stays, and a known one is not refreshed.
void KingdomRalliesController::UpdateRalliesData(const GetAllRalliesResponseData& rallies) {
    for (const auto* list : {&rallies.incoming_rallies, &rallies.outgoing_rallies}) {
        for (const RallyRecord& record : *list) {
            CreateRallyTimer(record);
        }
    }
}

void KingdomRalliesController::CreateRallyTimer(const RallyRecord& record) {
    // A rally whose target tile the map does not accept is left out too. Past this test `task` is
    // set, which the timer lookups and `CancelRally` rely on.
    if (!record.task || _rallyDict.contains(record.rally_id) || !MapController().AcceptsTile(record.dest_tile_id)) {
        return;
    }
    const auto rally = base::Make<RallyData>(record);
    rally->Init();
    // Stored before the timer is created, so that `OnMarchCreated` can find the rally by its id.
    _rallyDict[rally->rally_id] = rally;
    const auto target = static_cast<MapElementType>(rally->wio_type);
    // The target is put on the map from the rally's own tile info, but only where the tile is
    // still free, so an item already there is kept.
    if ((target == MapElementType::VILLAGE || target == MapElementType::NPC) && !rally->tile_info.empty() &&
        !MapController().IsTileOcupied(rally->dest_tile_id)) {
        Kingdom().CreateWoldItemData(rally->tile_info, target);
    }
    // A sector's answer may have brought the timer ahead of its rally.
    const base::Ref<MarchData> known = Kingdom().MarchController->GetMarchData(rally->task->user_id, rally->task->_id);
    Game().timers->CreateTimer(TimerData(*rally->task));
    // `known` was read before `CreateTimer`, so it is set only for a march that already existed.
    // Its created event came when the rally was not in the map and was dropped, hence the call by
    // hand.
    if (known) {
        OnMarchCreated(known);
    }
}

void KingdomRalliesController::CancelRally(const std::string& rallyId) {
    const RallyRef rally = GetRallyById(rallyId);
    if (!rally) {
        return;
    }
    // `task` follows the rally's phases, while `timer_id` stays the first one's.
    for (const std::string& timerId : {rally->timer_id, rally->task->_id}) {
        if (Game().timers->HasTimer(timerId)) {
            Game().timers->CancelTimer(timerId);
        }
    }
    rally->Cancel();
    _rallyDict.erase(rally->rally_id);
    // Raised after the erase: listeners get the rally itself, but a lookup by its id now gives
    // null.
    OnRallyStatusUpdate.Raise(rally);
}

// Moves the rally to the phase of its newest march. If it was made with timer t1 and its attack
// march brings t2, `task` now has t2 while `timer_id` keeps t1. Join marches branch off first,
// because their timers belong to single armies and must not replace the rally's task.
void KingdomRalliesController::OnMarchCreated(const base::Ref<MarchData>& march) {
    if (march->marchType == MarchType::RALLY_JOIN) {
        return OnJoinMarchCreated(march);
    }
    const RallyRef rally = GetRallyById(march->rallyId);
    const base::Ref<TimerCalv> timer = Game().timers->GetTimerById(march->timerId);
    if (!rally || !timer) {
        return;
    }
    if (march->marchType == MarchType::RALLY_WAIT) {
        march->SubscribeForTileChange(rally.Get());
    }
    rally->task = timer->Data();
    rally->UpdateState(*timer);
    OnRallyStatusUpdate.Raise(rally);
}

void KingdomRalliesController::OnJoinMarchCreated(const base::Ref<MarchData>& march) {
    // A returning march is matched through the port it left, whose owner leads the rally; an
    // outward one through its rally id.
    const RallyRef rally = march->Returning ? GetRallyByOwnerTile(march->SourceTile()) : GetRallyById(march->rallyId);
    if (rally && march->Returning) {
        rally->RemoveArmy(*march);
        onPlayerLeftRally.Raise(rally, march);
        OnRallyStatusUpdate.Raise(rally);
    } else if (rally && !rally->HasArmy(*march)) {
        rally->AddArmy(*march);
        onPlayerJoinedRally.Raise(rally, march);
    }
}

void KingdomRalliesController::OnMarchFinished(const base::Ref<MarchData>& march) {
    const RallyRef rally = GetRallyById(march->rallyId);
    // The end of a wait does not end the rally: its next march takes over in `OnMarchCreated`.
    if (!rally || march->marchType == MarchType::RALLY_WAIT || march->marchType == MarchType::RALLY_LATE_WAIT) {
        return;
    }
    if (march->marchType == MarchType::RALLY_ATTACK && !march->Returning) {
        // The rally is over when its attack arrives. Being erased, it is not found again when a
        // later march, such as the fleet's return, carries its id.
        _rallyDict.erase(rally->rally_id);
        rally->End();
    } else if (march->marchType == MarchType::RALLY_JOIN && rally->HasArmy(*march)) {
        rally->armyGroup->ArmyReachedDestination(*march);
    }
    OnRallyStatusUpdate.Raise(rally);
}

void KingdomRalliesController::CreateRally(const MarchRequestData& march, int waitingOption,
                                           const base::Action<>& onSucceded, const base::Action<int>& onFailed) {
    const CreateRallyRequestData request{.dest_kingdom_id = march.dest_kingdom_id,
                                         .dest_tile_id = march.dest_tile_id,
                                         .troops = march.troops,
                                         .with_hero = march.with_hero,
                                         .waiting_time = static_cast<double>(waitingOption)};
    // The returned record is not stored here; the rally enters the map through `CreateRallyTimer`.
    const auto created = [onSucceded](const RallyRecord&) {
        base::CallIfSet(onSucceded);
        base::Log::Info("Create rally OK");
    };
    Requests().RequestCreateRallyAction(request, created, onFailed);
}

// The id is not checked against the known rallies, so an unknown one is still sent and its outcome
// comes through the callbacks.
void KingdomRalliesController::JoinRally(const std::string& rallyId, const TroopTable& troops,
                                         const base::Action<>& onSucceded, const base::Action<int>& onFailed) {
    Requests().RequestJoinRallyAction(
        {.rally_id = rallyId, .troops = troops}, [onSucceded](const RallyRecord&) { base::CallIfSet(onSucceded); },
        onFailed);
}

void KingdomRalliesController::CancelRallyRequest(const RallyData& rally,
                                                  const base::Action<const std::string&>& onSuccess,
                                                  const base::Action<int>& onError) {
    Requests().RequestRecallRallyAction({.rally_id = rally.rally_id}, onSuccess, onError);
}

// Finds the rally by its first timer or its current one. When there is none, `onError` runs before
// this returns and nothing is sent.
void KingdomRalliesController::CancelRallyRequest(const std::string& timerId,
                                                  const base::Action<const std::string&>& onSuccess,
                                                  const base::Action<int>& onError) {
    const RallyRef rally = GetRallyByTimer(timerId);
    rally ? CancelRallyRequest(*rally, onSuccess, onError) : base::CallIfSet(onError, 0);
}

base::ListenerId KingdomRalliesController::SubscribeToRallyArmiesUpdates(const std::string& rallyId,
                                                                         const base::Action<>& listener) {
    const RallyRef rally = GetRallyById(rallyId);
    return rally ? rally->armyGroup->armyUpdatedEvent.Add(listener) : base::ListenerId::None;
}

// Does nothing once the rally has left the map, so a screen may call it after the rally has ended.
void KingdomRalliesController::UnsubscribeToRallyArmiesUpdates(const std::string& rallyId, base::ListenerId listener) {
    if (const RallyRef rally = GetRallyById(rallyId)) {
        rally->armyGroup->armyUpdatedEvent.Remove(listener);
    }
}

std::vector<base::Ref<RallyData>> KingdomRalliesController::FindAll(const RallyTest& fits) const {
    // `Values` gives a list of its own, so erasing from it leaves `_rallyDict` untouched and the
    // matches keep the map's order.
    std::vector<RallyRef> found = _rallyDict.Values();
    std::erase_if(found, [&](const RallyRef& rally) { return !fits(*rally); });
    return found;
}

base::Ref<RallyData> KingdomRalliesController::FindFirst(const RallyTest& fits) const {
    const std::vector<RallyRef> found = FindAll(fits);
    return found.empty() ? nullptr : found.front();
}

base::Ref<RallyData> KingdomRalliesController::GetRallyByTimer(const std::string& timerId) const {
    return FindFirst([&](const RallyData& rally) { return rally.timer_id == timerId || rally.task->_id == timerId; });
}

base::Ref<RallyData> KingdomRalliesController::GetRallyByOwner(const std::string& userId) const {
    return FindFirst([&](const RallyData& rally) { return rally.owner_user_id == userId; });
}

base::Ref<RallyData> KingdomRalliesController::GetRallyByOwnerTile(int tileIndex) const {
    // Any tile but a village gives null without a user being looked up.
    const bool isPort = MapController().GetMapElementType(tileIndex) == MapElementType::VILLAGE;
    return isPort ? GetRallyByOwner(Kingdom().GetUserIdByTile(tileIndex)) : nullptr;
}

base::Ref<RallyData> KingdomRalliesController::GetAvailableRallyByDestination(int tileIndex) const {
    return FindFirst([&](const RallyData& rally) { return rally.dest_tile_id == tileIndex && rally.IsOffensive(); });
}

std::vector<base::Ref<RallyData>> KingdomRalliesController::GetRallyByDestination(int tileIndex) const {
    return FindAll([&](const RallyData& rally) { return rally.dest_tile_id == tileIndex; });
}

std::vector<base::Ref<RallyData>> KingdomRalliesController::GetOffensiveRallies() const {
    return FindAll(&RallyData::IsOffensive);
}

std::vector<base::Ref<RallyData>> KingdomRalliesController::GetDefensiveRallies() const {
    return FindAll([](const RallyData& rally) {
        // The empty id is ruled out first; otherwise a player whose own alliance id is empty would
        // match every rally without a defending alliance.
        return !rally.defending_alliance_id.empty() && rally.defending_alliance_id == Game().user->AllianceId();
    });
}

}  // namespace tidecrown
