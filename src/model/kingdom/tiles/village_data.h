#pragma once

#include <string>

#include "model/kingdom/tiles/tile_data.h"
#include "model/kingdom/users/user_listeners.h"

namespace tidecrown {

struct VillageItem;

class IVillageDataListener : public IUserStatusChangeListener, public IUserNameChangeListener {
public:
    virtual void OnLevelChange(int level) = 0;
    virtual void OnShieldActivate(bool active) = 0;
    virtual void OnBattleStateChange(BattleState state) = 0;

protected:
    ~IVillageDataListener() = default;
};

/// A player's port city on the map. It follows its owner's name and status until `UnInit`.
class VillageData final : public TileData, public IUserStatusChangeListener, public IUserNameChangeListener {
public:
    VillageData(int tileIndex, base::Weak<UserData> owner);
    VillageData(const VillageItem& item, base::Weak<UserData> owner);
    void UnInit() override;

    [[nodiscard]] int VillageLevel() const { return townHallLevel; }
    void SetVillageLevel(int level);
    [[nodiscard]] bool ShieldActive() const { return shieldActive; }
    void SetShieldActive(bool active);
    [[nodiscard]] BattleState VillageState() const { return villageState; }
    void SetVillageState(BattleState state);
    /// Of the player's own port. Empty, or 0, while the shield is down.
    [[nodiscard]] std::string ShieldTimerId() const;
    [[nodiscard]] int GetShieldTimerEta() const;
    [[nodiscard]] int GetUserLevel() const { return townHallLevel; }
    /// Empty without an owner.
    [[nodiscard]] std::string GetUserName() const;

    /// There is room for one listener: the port's view.
    void RegisterListener(base::WeakInterface<IVillageDataListener> listener) { dataListener = std::move(listener); }
    void UnregisterListener() { dataListener = nullptr; }
    void OnStatusChange(UserStatus status) override;
    void OnNameChange(const std::string& fullName) override;

    std::string VillageId;
    int townHallLevel = 0;
    double BattleTime = 0;  // server clock, seconds

private:
    BattleState villageState = BattleState::EMPTY;
    bool shieldActive = false;
    base::WeakInterface<IVillageDataListener> dataListener;
};

}  // namespace tidecrown
