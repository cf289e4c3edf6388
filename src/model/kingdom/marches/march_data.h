#pragma once

#include <optional>
#include <string>

#include "base/listeners.h"
#include "model/kingdom/tiles/tile_data.h"
#include "model/kingdom/users/user_listeners.h"
#include "model/network/messages/march_types.h"
#include "model/network/messages/troop_records.h"
#include "model/network/messages/user_resources_data.h"

namespace tidecrown {

class GridElement;
class MarchData;
class TimerCalv;
class VillageData;
struct MarchBaseData;

/// Follows the name and the status of a march's owner.
class IMarchDataListener : public IUserStatusChangeListener, public IUserNameChangeListener {
protected:
    ~IMarchDataListener() = default;
};

class IMarchTroopsChangeListener {
public:
    virtual void OnTroopsOrScoutLevelChange(const base::Ref<MarchData>& march) = 0;

protected:
    ~IMarchTroopsChangeListener() = default;
};

/// What the visual at a march's destination is told.
class IMarchMovementListener {
public:
    virtual void OnMarchCloasingToDestination(const base::Ref<MarchData>& march) = 0;
    virtual void OnMarchReachedDestination(const base::Ref<MarchData>& march) = 0;
    virtual void OnMarchCanceld(const base::Ref<MarchData>& march) = 0;

protected:
    ~IMarchMovementListener() = default;
};

/// One leg of a fleet's voyage, as an element of the map. The way back is a new march with a new timer.
class MarchData final : public TileData, public IUserStatusChangeListener, public IUserNameChangeListener {
public:
    MarchData(const MarchBaseData& kwargs, std::string marchTimerId, bool returning, MarchType type);

    [[nodiscard]] int SourceTile() const { return Item(0); }
    void SetSourceTile(int index) { SetItem(0, index); }
    [[nodiscard]] int DestinationTile() const { return Item(1); }
    void SetDestinationTile(int index) { SetItem(1, index); }

    /// Each of these is null when the cell that it reads holds nothing fitting.
    [[nodiscard]] base::Ref<UserData> sourceUser() const;
    [[nodiscard]] base::Ref<UserData> destinationUser() const;
    [[nodiscard]] base::Ref<UserData> targetUser() const;
    /// What the fleet sails to or, on the way back, comes from.
    [[nodiscard]] base::Ref<TileData> targetData() const;
    [[nodiscard]] bool IsThereTargetData() const { return static_cast<bool>(targetData()); }
    [[nodiscard]] base::Ref<VillageData> ownerVillage() const;

    /// Places the march: registers it with its owner and, as incoming, with the user whom it heads for.
    void SetSourceAndDestianation(const base::Ref<UserData>& ownerUser, base::Weak<GridElement> source,
                                  base::Weak<GridElement> destination);
    void UnInit() override;
    [[nodiscard]] bool IsIncomingMarch(const base::Ref<UserData>& user) const;
    [[nodiscard]] bool IsOwnedByPlayer() const;

    void SetTroops(TroopTable revealed);
    void SetScoutLevel(int level);
    /// Known for the player's own armies and for contributions to known rallies; otherwise 0.
    [[nodiscard]] int GetTroopsNumber() const;

    void RegisterForTroopsChange(base::WeakInterface<IMarchTroopsChangeListener> listener);
    void UnRegisterForTroopsChange(const IMarchTroopsChangeListener* listener);
    /// There is room for one such listener: the march's visual.
    void RegisterForDataChange(base::WeakInterface<IMarchDataListener> listener) { _listener = std::move(listener); }
    void UnRegisterForDataChange() { _listener = nullptr; }
    void OnStatusChange(UserStatus status) override;
    void OnNameChange(const std::string& fullName) override;

    [[nodiscard]] bool IsMarchOffensive() const { return IsMarchOffensive(marchType, MapElementType::NONE); }
    [[nodiscard]] static bool IsMarchOffensive(MarchType type, MapElementType destination);
    /// Also true of a fleet that sails to gather on an occupied spot.
    [[nodiscard]] bool IsMarchAttack() const;
    [[nodiscard]] bool IsGathering() const;
    [[nodiscard]] bool IsEnchamp() const;
    [[nodiscard]] bool IsRally() const { return IsRally(marchType); }
    [[nodiscard]] static bool IsRally(MarchType type);
    /// The rally itself, as opposed to a fleet that joins it.
    [[nodiscard]] static bool IsRallyMarch(MarchType type);
    /// The phase of a rally. One without a timer waits for late fleets.
    [[nodiscard]] static MarchType GetMarchTypeFromTimer(const base::Ref<TimerCalv>& timer);

    bool Returning = false;
    base::Weak<GridElement> sourceElement;
    base::Weak<GridElement> destinationElement;
    MarchType marchType = MarchType::NONE;
    MarchIntent marchIntent = MarchIntent::PVP;
    /// Of another player's march, as far as the server has revealed them.
    TroopTable troops;
    std::string rallyId;
    std::string timerId;
    bool hasHero = false;
    std::string heroType;
    std::string armyId;
    int scoutingLevel = 0;
    /// The cargo of a shipment.
    std::optional<UserResourcesData> Resources;

private:
    void NotifyTroopsListeners();

    base::Weak<UserData> _incomingFor;  // remembered, because the target cell may change hands on the way
    base::WeakInterface<IMarchDataListener> _listener;
    base::ListenerList<IMarchTroopsChangeListener> _troopsListener;
};

}  // namespace tidecrown
