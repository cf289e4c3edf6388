/*
 * Keeps the armies of a group by user and fetches their troops on demand. `GetArmies` answers from
 * what is held, or asks the server first when the group is dirty or troops are unknown. Joining,
 * leaving and `SetDirty` raise `armyUpdatedEvent`; freshly fetched troops reach only the callback.
 */
#include "model/kingdom/rallies/army_group.h"

#include <algorithm>

#include "model/economy/timers/timers_manager.h"
#include "model/game/game_manager.h"
#include "model/kingdom/marches/march_data.h"
#include "model/kingdom/users/user_data.h"
#include "model/network/messages/city_messages.h"
#include "model/network/requests_manager.h"

namespace tidecrown {

// Counts are not looked at: a list of {a} and troops {a: 5, b: 0} give {a, b}.
void AddUnitCodes(const TroopTable& troops, std::vector<std::string>& codes) {
    for (const auto& [code, count] : troops) {
        if (std::ranges::find(codes, code) == codes.end()) {
            codes.push_back(code);
        }
    }
}

ArmyData::ArmyData(std::string user, std::string army, std::string task, std::optional<TroopTable> knownTroops)
    : userId(std::move(user)), armyId(std::move(army)), taskId(std::move(task)), troops(std::move(knownTroops)) {}

base::Ref<TimerCalv> ArmyData::GetTimer() const {
    return Game().timers->GetTimerById(taskId);
}

void ArmyGroup::AddArmy(const base::Ref<ArmyData>& army) {
    // A duplicate raises no event, since nothing changed.
    if (usersArmies.TryAdd(army->userId, army)) {
        armyUpdatedEvent.Raise();
    }
}

void ArmyGroup::RemoveArmy(const std::string& userId) {
    usersArmies.erase(userId);
    armyUpdatedEvent.Raise();
}

void ArmyGroup::ArmyReachedDestination(const MarchData& march) {
    if (const base::Ref<ArmyData> army = GetArmy(march.OwnerUser->UserId)) {
        army->ArivedAtDestination();
    } else {
        // An army not seen on its way starts with an empty task, which marks it as arrived, and
        // without troops, so that the next `GetArmies` asks for them.
        AddArmy(base::Make<ArmyData>(march.OwnerUser->UserId, march.armyId, "", std::nullopt));
    }
}

void ArmyGroup::SetDirty() {
    ++_changes;
    armyUpdatedEvent.Raise();
}

void ArmyGroup::GetArmies(const base::Action<const Armies&>& callback) {
    const bool dirty = _changes != _changesFetched;
    GetArmyRequestData request;
    for (const auto& [userId, army] : usersArmies) {
        // A dirty group asks for every army, a current one only for those with an id and no troops
        // yet. A group without armies sends nothing, calls back at once and stays dirty if it was.
        if (dirty || (!army->armyId.empty() && !army->troops)) {
            request.troops[userId] = army->armyId;
        }
    }
    if (request.troops.empty()) {
        return base::CallIfSet(callback, usersArmies);
    }
    GetUpdatedArmyInfo(request, callback);
}

void ArmyGroup::GetUpdatedArmyInfo(const GetArmyRequestData& request, const base::Action<const Armies&>& callback) {
    Requests().GetArmyAction(request, Retained([this, callback, changes = _changes](const ArmiesByUser& answer) {
                                 // Records the change count from when the request left. If
                                 // `SetDirty` moves it from 1 to 2 meanwhile, 1 is stored and the
                                 // group stays dirty. `max` keeps a late, older answer from
                                 // lowering it.
                                 _changesFetched = std::max(_changesFetched, changes);
                                 for (const auto& [userId, fetched] : answer) {
                                     // Looked up again because the army may have left during the
                                     // request. A null record means that the server no longer has
                                     // it.
                                     const base::Ref<ArmyData> army = GetArmy(userId);
                                     if (army && fetched) {
                                         army->troops = fetched->troops.alive;
                                     } else if (army) {
                                         RemoveArmy(userId);
                                     }
                                 }
                                 base::CallIfSet(callback, usersArmies);
                             }));
}

bool ArmyGroup::HasStaticArmyFromUser(const std::string& userId) const {
    return HasArmyFromUser(userId) && !HasMarchingArmyFromUser(userId);
}

bool ArmyGroup::HasMarchingArmyFromUser(const std::string& userId) const {
    return HasArmyFromUser(userId) && GetArmy(userId)->IsMarching();
}

int ArmyGroup::GetTroopsCount() const {
    int count = 0;
    for (const auto& [userId, army] : usersArmies) {
        // Armies whose troops are not fetched count as 0, so the sum can be too low until
        // `GetArmies` has answered.
        count += army->GetTotalTroops();
    }
    return count;
}

}  // namespace tidecrown
