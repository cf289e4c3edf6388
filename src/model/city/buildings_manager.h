#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "base/event.h"
#include "model/city/building_info.h"
#include "model/designdata/design_data_client.h"
#include "model/game/base_manager.h"

namespace tidecrown {

class Slot;
struct UserBuildingInfo;

/// What happens to buildings. A subscription takes what `base::Event::Add` takes.
class IBuildingDataConnection {
public:
    auto SubscribeToBuildingUpdates(auto... listener) { return updateDelegate.Add(listener...); }
    void UnsubscribeFromBuildingUpdates(auto... listener) { updateDelegate.Remove(listener...); }

    base::Event<const base::Ref<BuildingInfo>&, BuildAction, BuildEvent> updateDelegate;
};

/// The client's copy of the player's buildings, filled at the login and then moved by the building timers.
/// Every change is also shown by the city's scene, when that is loaded. A search that finds nothing gives null.
class BuildingsManager final : public BaseManager,
                               public IBuildingDataConnection,
                               public IDesignDataClient<BuildingData, BuildingId> {
public:
    using BuildingRef = base::Ref<BuildingInfo>;
    using BuildingList = std::vector<BuildingRef>;

    /// Raises no event. The first record of a slot counts.
    void Init(const std::vector<UserBuildingInfo>& buildings);
    void GameDataLoaded() override;
    void Reset() override;

    /// Whether an update says that a building has reached a new level.
    [[nodiscard]] static bool ConstructorOrUpdateFinised(BuildAction action, BuildEvent event);

    [[nodiscard]] BuildingRef GetBuildingAtSlot(int slot) const { return availableBuildings.ValueOr(slot); }
    [[nodiscard]] bool HasBuildingAtSlot(BuildingId code, int slot) const;
    [[nodiscard]] bool IsBuilt(BuildingId code) const { return static_cast<bool>(GetUniqueBuildingWithId(code)); }
    [[nodiscard]] BuildingList GetAllBuildingsOfId(BuildingId code) const;
    [[nodiscard]] BuildingList GetBuildingsOfId(BuildingId code) const { return GetAllBuildingsOfId(code); }
    [[nodiscard]] BuildingList GetBuildingsOfId(std::string_view code) const;
    [[nodiscard]] BuildingRef GetBuildingWithLevelOrAbove(BuildingId code, int level) const;
    [[nodiscard]] BuildingRef GetBuildingWithLevelOrAbove(std::string_view code, int level) const;
    [[nodiscard]] bool HasBuildingWithLevelOrAbove(BuildingId code, int level) const;
    [[nodiscard]] bool HasBuildingWithLevelOrAbove(std::string_view code, int level) const;
    /// The first of the highest.
    [[nodiscard]] BuildingRef GetBuildingMaxLevelOfId(BuildingId code) const;
    /// The first of its kind.
    [[nodiscard]] BuildingRef GetUniqueBuildingWithId(BuildingId code) const;
    [[nodiscard]] BuildingRef GetUniqueBuilding(BuildingId code) const { return GetUniqueBuildingWithId(code); }
    /// 0 without a town hall.
    [[nodiscard]] int GetTownHallLevel() const;
    /// Of every level of every building.
    [[nodiscard]] std::int64_t GetBuildingsPower() const;
    [[nodiscard]] std::vector<BuildingId> GetUsedDesignDatIds(std::type_identity<BuildingData>) const override;
    [[nodiscard]] static base::Ref<Slot> GetFreeSlot(BuildingId code, const std::vector<int>& slotsToSkip = {});

    /// The timer's own object, which is not the one that stands on the slot.
    [[nodiscard]] BuildingRef GetUpgradingBuildingAt(int slot) const;
    [[nodiscard]] bool IsBuildingUpgrading(const BuildingRef& building) const;
    /// A demolition takes no time, so none is ever under way.
    [[nodiscard]] BuildingRef GetDeconstructingBuildingAt(int /*slot*/) const { return nullptr; }
    [[nodiscard]] bool IsBuildingDecontructing(const BuildingRef& /*building*/) const { return false; }

    /// A timed construction or upgrade has begun.
    void UpgradeBuilding(BuildingRef building);
    /// The timers tell these three of the buildings' timers, before anybody else hears of them.
    void OnUpgradeTimerStarted(const BuildingRef& building);
    /// These two do nothing for a slot without a job.
    void OnCompleteUpgrading(int slot);
    void OnCancelUpgrading(int slot);
    /// Takes the building that stands on the slot, or a new one of level 0.
    void OnInstantUpgradeBuilding(BuildingRef building);
    void InstantDeconstructBuilding(BuildingRef building);
    void SetBuildingOnSlot(int slot, const BuildingRef& building);

    /// By slot. A new building enters only when it is finished.
    base::OrderedMap<int, BuildingRef> availableBuildings;
    BuildingList upgradingBuildings;
};

}  // namespace tidecrown
