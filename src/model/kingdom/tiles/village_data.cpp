/*
 * Keeps one village's level, shield and battle state and passes changes on to a single listener. A
 * village with an owner subscribes to that owner's name and status in its constructor, forwards
 * both, and unsubscribes in UnInit. The time left on a shield is not stored here but looked up
 * among the timers.
 */
#include "model/kingdom/tiles/village_data.h"

#include "base/text.h"
#include "model/economy/timers/timers_manager.h"
#include "model/game/game_manager.h"
#include "model/kingdom/users/user_data.h"
#include "model/network/messages/world_items.h"

namespace tidecrown {

VillageData::VillageData(int tileIndex, base::Weak<UserData> owner) {
    elementType = MapElementType::VILLAGE;
    AddTileIndex(tileIndex);
    OwnerUser = std::move(owner);
    if (OwnerUser) {
        OwnerUser->nameListeners.Add(this);
        OwnerUser->userStatusListener.Add(this);
    }
}

VillageData::VillageData(const VillageItem& item, base::Weak<UserData> owner)
    : VillageData(item.maptile_id, std::move(owner)) {
    VillageId = item._id;
    townHallLevel = item.townhall_level;
    BattleTime = item.last_battle_time;
    // Upper-casing makes the match independent of the case received, and an unknown name falls
    // back to EMPTY.
    villageState = base::ParseEnum<BattleState>(base::ToUpper(item.defense_state)).value_or(BattleState::EMPTY);
    shieldActive = item.has_shield != 0;
}

void VillageData::UnInit() {
    if (OwnerUser) {
        OwnerUser->nameListeners.Remove(this);
        OwnerUser->userStatusListener.Remove(this);
    }
}

void VillageData::SetVillageLevel(int level) {
    townHallLevel = level;
    dataListener.Call(&IVillageDataListener::OnLevelChange, level);
}

void VillageData::SetShieldActive(bool active) {
    // Setting the same value again stays silent, unlike the level and the battle state, which are
    // reported at every set.
    if (std::exchange(shieldActive, active) != active) {
        dataListener.Call(&IVillageDataListener::OnShieldActivate, active);
    }
}

void VillageData::SetVillageState(BattleState state) {
    villageState = state;
    dataListener.Call(&IVillageDataListener::OnBattleStateChange, state);
}

std::string VillageData::GetUserName() const {
    return OwnerUser ? OwnerUser->FullName() : "";
}

void VillageData::OnStatusChange(UserStatus status) {
    dataListener.Call(&IVillageDataListener::OnStatusChange, status);
}

void VillageData::OnNameChange(const std::string& fullName) {
    dataListener.Call(&IVillageDataListener::OnNameChange, fullName);
}

std::string VillageData::ShieldTimerId() const {
    if (shieldActive) {
        // The list covers the timers of all users, so the owner check picks out the player's own.
        for (const base::Ref<TimerCalv>& timer :
             Game().timers->GetTimersByType(TimerOwner::all_users, {TimerType::shield})) {
            if (timer->IsTimerOwner()) {
                return timer->TimerId();
            }
        }
    }
    return {};
}

int VillageData::GetShieldTimerEta() const {
    const base::Ref<TimerCalv> timer = Game().timers->GetTimerById(ShieldTimerId());
    // The cast drops fractions, so 59.9 gives 59; without a timer the answer is 0.
    return timer ? static_cast<int>(timer->TimeLeft()) : 0;
}

}  // namespace tidecrown
