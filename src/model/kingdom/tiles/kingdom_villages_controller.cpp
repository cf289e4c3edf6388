/*
 * Puts players' villages on the map, takes them off and passes on news about them. Both ways of
 * creating a village check the tile and then go through Place, which ties it to its owner's record
 * and to the map. Later changes arrive by user id and reach the village through that record.
 */
#include "model/kingdom/tiles/kingdom_villages_controller.h"

#include "model/economy/timers/timers_manager.h"
#include "model/game/game_manager.h"
#include "model/kingdom/map/kingdom_map_controller.h"
#include "model/kingdom/tiles/village_data.h"
#include "model/kingdom/users/kingdom_users_data.h"

namespace tidecrown {

KingdomVillagesController::KingdomVillagesController() {
    Game().timers->SubscribeToTimerCreate(this, &KingdomVillagesController::OnTimerCreate);
}

void KingdomVillagesController::OnTimerCreate(const base::Ref<TimerCalv>& timer) {
    if (timer->timerType() == TimerType::shield) {
        SetVillageShield(timer->UserId(), true);
    }
}

base::Ref<VillageData> KingdomVillagesController::CreateVillageData(const VillageItem& item) {
    // The user's record is created or updated only for an accepted tile; otherwise the record and
    // the village it holds stay as they are.
    return MapController().AcceptsTile(item.maptile_id)
               ? Place(base::Make<VillageData>(item, UsersData().GetUser(item.UserInfo())))
               : nullptr;
}

base::Ref<VillageData> KingdomVillagesController::CreateVillageData(const base::Ref<UserData>& user, int tileIndex) {
    return MapController().AcceptsTile(tileIndex) ? Place(base::Make<VillageData>(tileIndex, user)) : nullptr;
}

base::Ref<VillageData> KingdomVillagesController::Place(const base::Ref<VillageData>& village) {
    // The owner's record already holds the new village when the old one is removed, and the old
    // one leaves the map before the new one is added. So news of a village that is still on tile
    // 120 does not put both there at once.
    if (const base::Ref<VillageData> old = std::exchange(village->OwnerUser->village, village)) {
        RemoveVillageData(old);
    }
    MapController().AddData(village);
    return village;
}

void KingdomVillagesController::RemoveVillageData(const base::Ref<VillageData>& village) {
    MapController().RemoveData(village);
    village->UnInit();
}

void KingdomVillagesController::SetVillageShield(const std::string& userId, bool shielded) {
    // GetUser gives a record even for an id not seen before, so only the village can be null.
    if (const base::Ref<VillageData> village = UsersData().GetUser(userId)->village) {
        village->SetShieldActive(shielded);
    }
}

void KingdomVillagesController::ChangeVillageLevel(const std::string& userId, int level) {
    if (const base::Ref<VillageData> village = UsersData().GetVillageInfo(userId)) {
        village->SetVillageLevel(level);
    }
}

void KingdomVillagesController::ChangeVillageName(const std::string& userId, const std::string& name) {
    UsersData().GetUser(userId)->ChangeVillageName(name);
    OnUserNameChanged.Raise(userId);
}

}  // namespace tidecrown
