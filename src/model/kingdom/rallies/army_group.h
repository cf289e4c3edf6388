#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/event.h"
#include "model/network/messages/troop_records.h"

namespace tidecrown {

class MarchData;
class TimerCalv;
struct GetArmyRequestData;

/// Appends the codes of those troops that the list lacks.
void AddUnitCodes(const TroopTable& troops, std::vector<std::string>& codes);

/// One user's army in a rally or a garrison.
class ArmyData final : public base::Object {
public:
    ArmyData(std::string user, std::string army, std::string task, std::optional<TroopTable> knownTroops);

    [[nodiscard]] bool IsMarching() const { return !taskId.empty(); }
    [[nodiscard]] bool HasReachedDestination() const { return taskId.empty(); }
    void ArivedAtDestination() { taskId.clear(); }
    /// Null once the army has arrived.
    [[nodiscard]] base::Ref<TimerCalv> GetTimer() const;
    [[nodiscard]] int GetTotalTroops() const { return troops ? CountTroops(*troops) : 0; }

    std::string userId;
    std::string armyId;
    std::string taskId;  // the march's timer, while the army is on its way
    /// None until they are fetched.
    std::optional<TroopTable> troops;
};

/// At most one army for each user. Their troops are fetched when somebody asks for them.
class ArmyGroup : public base::Object {
public:
    using Armies = base::OrderedMap<std::string, base::Ref<ArmyData>>;

    /// An army that its user already has here stays.
    void AddArmy(const base::Ref<ArmyData>& army);
    void RemoveArmy(const std::string& userId);
    void ArmyReachedDestination(const MarchData& march);
    /// The armies may have changed on the server: the next `GetArmies` fetches them all.
    void SetDirty();
    /// A failed fetch calls nothing.
    void GetArmies(const base::Action<const Armies&>& callback);

    [[nodiscard]] const Armies& UserArmies() const { return usersArmies; }
    /// Null when the user has none here.
    [[nodiscard]] base::Ref<ArmyData> GetArmy(const std::string& userId) const { return usersArmies.ValueOr(userId); }
    [[nodiscard]] bool HasArmyFromUser(const std::string& userId) const { return usersArmies.contains(userId); }
    [[nodiscard]] bool HasStaticArmyFromUser(const std::string& userId) const;
    [[nodiscard]] bool HasMarchingArmyFromUser(const std::string& userId) const;
    [[nodiscard]] bool HasReinformentInBase() const { return !usersArmies.empty(); }
    [[nodiscard]] int GetTroopsCount() const;
    /// A group that somebody listens to is not empty.
    [[nodiscard]] bool IsEmpty() const { return usersArmies.empty() && !armyUpdatedEvent.HasListeners(); }

    base::Event<> armyUpdatedEvent;

private:
    Armies usersArmies;

    /// Asks for these armies, by user, and calls back with the whole group.
    void GetUpdatedArmyInfo(const GetArmyRequestData& request, const base::Action<const Armies&>& callback);

    // The group is dirty while these differ, so that a battle during a fetch is not lost.
    int _changes = 0;
    int _changesFetched = 0;
};

}  // namespace tidecrown
