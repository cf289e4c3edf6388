/*
 * Stands between a village's owner and its view: the village listens to the user's name and
 * status, and passes each change on to dataListener. Changes of level, shield and battle state are
 * stored here first and then go the same way.
 */
#include "kingdom/tiles/village_data.h"

#include "kingdom/users/user_data.h"

namespace tidecrown {

VillageData::VillageData(int tileIndex, base::Weak<UserData> owner) {
    elementType = MapElementType::VILLAGE;
    AddTileIndex(tileIndex);
    OwnerUser = std::move(owner);
    // Tests the member, since owner has been moved from. A village without an owner is allowed and
    // listens to nobody.
    if (OwnerUser) {
        OwnerUser->nameListeners.Add(this);
        OwnerUser->userStatusListener.Add(this);
    }
}

// Undoes the constructor's two registrations, after which the owner no longer reports to this
// village.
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
    // The exchange yields the old value, so the view hears only of a real change; level and battle
    // state are passed on every time.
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

}  // namespace tidecrown
