#pragma once

#include <string>

#include "model/kingdom/kingdom_item_controller.h"
#include "model/kingdom/rallies/army_group.h"

namespace tidecrown {

/// The armies that guard one port, or are on their way there.
class ReinforceData final : public ArmyGroup {
public:
    /// These two are as the last capacity check reported them.
    int occupiedCapacity = 0;
    int maxCapacity = 0;
    std::string reinforcedUserId;
};

/// The armies that stand guard in allied villages. A tile's group lasts while it has an army or a listener.
class KingdomReinforceController final : public KingdomItemController {
public:
    void Init();
    void Reset();

    void AddReinforment(int tileIndex, const base::Ref<ArmyData>& army, const std::string& reinforcedUserId);
    void RemoveReinforcement(int tileIndex, const std::string& userId);
    void RemoveAllReinforcements(const std::string& userId);
    void UpdateTroops(int tileIndex, const std::string& userId, const TroopTable& troops);

    [[nodiscard]] const base::OrderedMap<int, base::Ref<ReinforceData>>& Reinforcements() const {
        return _tileReinforcements;
    }
    [[nodiscard]] bool HasReinforcementsAt(int tileIndex, const std::string& userId) const;
    [[nodiscard]] bool HasStaticReinforcementsAt(int tileIndex, const std::string& userId) const;
    [[nodiscard]] bool HasMarchingReinforcementsAt(int tileIndex, const std::string& userId) const;
    [[nodiscard]] bool HasAnyReinforcements(const std::string& userId) const;
    /// Whether an army guards the player's port or sails there.
    [[nodiscard]] bool IsUserReinforced() const;

    /// Creates the group when the tile has none.
    base::Ref<ReinforceData> GetReinforceData(int tileIndex);
    void GetReinforcements(int tileIndex, const base::Action<const ArmyGroup::Armies&>& callback);
    /// Answers through `onGetArmyActionSucces`, with the armies at the player's port.
    void GetReinforceArmy();

    auto SubscribeForTileArmiesUpdates(int tileIndex, auto... listener) {
        return GetReinforceData(tileIndex)->armyUpdatedEvent.Add(listener...);
    }
    void UnsubscribeForTileArmiesUpdates(int tileIndex, auto... listener) {
        GetReinforceData(tileIndex)->armyUpdatedEvent.Remove(listener...);
        DropIfEmpty(tileIndex);
    }

    base::Event<const ArmyGroup::Armies&> onGetArmyActionSucces;
    /// Tile and user id.
    base::Event<int, const std::string&> onReinforcementAdded;
    base::Event<int, const std::string&> OnReinforcementRemove;
    base::Event<int, const std::string&> OnReinforcementReachedDestination;

private:
    void OnMarchCreated(const base::Ref<MarchData>& march);
    void OnMarchCompleted(const base::Ref<MarchData>& march);
    void OnMarchCanceled(const base::Ref<MarchData>& march);
    void AddArmyOf(const MarchData& march, const std::string& taskId);
    void DropIfEmpty(int tileIndex);
    [[nodiscard]] base::Ref<ArmyData> ArmyAt(int tileIndex, const std::string& userId) const;

    base::OrderedMap<int, base::Ref<ReinforceData>> _tileReinforcements;
};

}  // namespace tidecrown
