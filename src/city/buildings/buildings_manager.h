#pragma once

#include <cstdint>
#include <vector>

#include "base/event.h"
#include "base/log.h"
#include "city/buildings/building_info.h"
#include "core/base_manager.h"

namespace tidecrown {

struct UserBuildingInfo;

/// The buildings of the player's city.
class BuildingsManager final : public BaseManager {
public:
    void Init(const std::vector<UserBuildingInfo>& buildings);
    [[nodiscard]] static bool ConstructorOrUpdateFinised(BuildAction action, BuildEvent event);

    [[nodiscard]] bool HasBuildingWithLevelOrAbove(BuildingId code, int level) const;
    /// 0 without a town hall.
    [[nodiscard]] int GetTownHallLevel() const;
    /// Of every level of every building.
    [[nodiscard]] std::int64_t GetBuildingsPower() const;

    auto SubscribeToBuildingUpdates(auto... listener) { return updateDelegate.Add(listener...); }
    void UnsubscribeFromBuildingUpdates(auto... listener) { updateDelegate.Remove(listener...); }

    /// By slot. A new building enters only when it is finished.
    base::OrderedMap<int, base::Ref<BuildingInfo>> availableBuildings;
    base::Event<const base::Ref<BuildingInfo>&, BuildAction, BuildEvent> updateDelegate;
};

}  // namespace tidecrown
