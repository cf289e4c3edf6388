/*
 * Follows a rally by combining the server's record with an ArmyGroup of participants and a state
 * moved on by timers. Init seeds the group from the record, and marches then add or remove armies
 * by their owner's id. The order of the State values matters, because Waiting and Active compare
 * with `<=`: LateWait still counts as waiting, and Attack is the last active state.
 */
#include "model/kingdom/rallies/rally_data.h"

#include "model/economy/timers/timer_calv.h"
#include "model/game/game_manager.h"
#include "model/game/user_manager.h"
#include "model/kingdom/marches/march_data.h"
#include "model/kingdom/users/user_data.h"
#include "model/network/messages/timer_extra_data.h"

namespace tidecrown {

void RallyData::Init() {
    for (const auto& [userId, army] : armies) {
        // The record gives neither army nor timer ids for these participants, so both stay empty,
        // but their living troops are known from the start.
        armyGroup->AddArmy(base::Make<ArmyData>(userId, "", "", army.alive));
    }
    _state = State::Wait;
}

RallyData::State RallyData::GetState(const TimerCalv& timer) const {
    switch (timer.timerSubType()) {
        case TimerSubType::rally_wait:
            return State::Wait;
        case TimerSubType::rally_late_wait:
            return State::LateWait;
        case TimerSubType::rally_attack:
            // An attack timer that turns up after End must not reopen the rally, so Ended stays
            // Ended while Wait or LateWait moves on to Attack.
            return _state == State::Ended ? State::Ended : State::Attack;
        default:  // a join or a return says nothing of the rally
            return _state;
    }
}

void RallyData::AddArmy(const MarchData& march) {
    // Troops that the timer does not name are left to be fetched.
    const auto known = march.troops.empty() ? std::nullopt : std::optional(march.troops);
    armyGroup->AddArmy(base::Make<ArmyData>(march.OwnerUser->UserId, march.armyId, march.timerId, known));
}

void RallyData::RemoveArmy(const MarchData& march) {
    if (HasArmy(march)) {
        armyGroup->RemoveArmy(march.OwnerUser->UserId);
    }
}

bool RallyData::HasArmy(const MarchData& march) const {
    return armyGroup->HasArmyFromUser(march.OwnerUser->UserId);
}

bool RallyData::CanJoinRally(const std::string& userId) const {
    // Joining is open only during the first wait, so a rally_late_wait timer already closes it.
    // The owner is ruled out separately, whether or not the group holds an army of theirs.
    return task && task->SubType() == TimerSubType::rally_wait && !armyGroup->HasArmyFromUser(userId) &&
           userId != owner_user_id;
}

int RallyData::GetUserContribusionArmy(const std::string& userId) const {
    const base::Ref<ArmyData> army = armyGroup->GetArmy(userId);
    return army ? army->GetTotalTroops() : 0;
}

bool RallyData::IsRallyLeader() const {
    return Game().user->IsPlayer(owner_user_id);
}

bool RallyData::IsOffensive() const {
    return attacking_alliance_id == Game().user->AllianceId();
}

int RallyData::SourceTileId() {
    // The tile is read from the timer once and then kept, so later timers do not change it. A
    // failed read is not stored: the call returns -1 and the next one tries again.
    if (const auto route = task && !_sourceTileId ? task->GetExtraData<MarchBaseData>() : std::nullopt) {
        _sourceTileId = route->source_tile_id;
    }
    return _sourceTileId.value_or(-1);
}

std::vector<std::string> RallyData::GetUsedDesignDatIds(std::type_identity<UnitData> /*table*/) const {
    std::vector<std::string> codes;
    if (troops) {
        AddUnitCodes(troops->alive, codes);
        AddUnitCodes(troops->injured, codes);
        for (const auto& [armyId, army] : troops->marching) {
            AddUnitCodes(army.troops.alive, codes);
        }
    }
    // The attack troops are separate from the optional troop report, so their codes are added even
    // when there is no report.
    AddUnitCodes(attack_troops, codes);
    return codes;
}

}  // namespace tidecrown
