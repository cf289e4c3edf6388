#pragma once

#include <string>

#include "model/kingdom/tiles/tile_data.h"
#include "model/kingdom/users/user_listeners.h"

namespace tidecrown {

class ResourceTileData;
struct GatheringItem;

class IGatherDataListener : public IUserStatusChangeListener {
public:
    /// Null when the spot has become free.
    virtual void OnOccupantChanged(const base::Ref<UserData>& occupant) = 0;

protected:
    ~IGatherDataListener() = default;
};

/// A gathering spot. Its owner is whoever occupies it.
class GatherData final : public TileData, public IUserStatusChangeListener {
public:
    GatherData() { elementType = MapElementType::GATHERING; }
    explicit GatherData(const GatheringItem& item);

    /// Cancels the timer of the army that was here before.
    void SetOccupant(const base::Ref<UserData>& occupant, int capacity, const std::string& timerId,
                     const std::string& armyId);
    void RemoveOccupant() { SetOccupant(nullptr, 0, {}, {}); }
    void UpdateAmount(int left) { amount = left; }
    void OnStatusChange(UserStatus status) override;

    [[nodiscard]] bool IsLair() const { return !lairID.empty(); }
    [[nodiscard]] int GetTroopsNumber() const;
    /// Null, or 0, when the design has no row for the resource and level.
    [[nodiscard]] base::Ref<ResourceTileData> GetResourceData() const;
    [[nodiscard]] double GetGatherSpeed() const;
    [[nodiscard]] double GetLoadValue() const;

    std::string resource;
    int amount = 0;
    int level = 0;
    /// Set when the spot is the lair that a defeated raider left.
    std::string lairID;
    /// These three are the occupying army's.
    std::string timerID;
    std::string armyID;
    int loadCapacity = 0;
    /// The spot's view.
    base::WeakInterface<IGatherDataListener> gatherDataListener;
};

}  // namespace tidecrown
