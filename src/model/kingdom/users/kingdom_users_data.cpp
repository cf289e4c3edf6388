/*
 * Keeps one record per user id and creates it on first request, so that holders share the same
 * object while its name, tag and status are updated in place. The relation to the player is worked
 * out from the id and the alliance tag whenever a UserInfoResponse comes in.
 */
#include "model/kingdom/users/kingdom_users_data.h"

#include "model/game/game_manager.h"
#include "model/game/user_manager.h"
#include "model/network/messages/world_items.h"
#include "model/network/online_constants.h"

namespace tidecrown {

base::Ref<PlayerRecord> KingdomUsersData::Placeholder() {
    return base::Make<UserData>(OnlineConstants::UserId, UserStatus::Player);
}

base::Ref<UserData> KingdomUsersData::GetUser(const std::string& userId) {
    // The reference points into the map, so filling it below also stores the new record there.
    base::Ref<UserData>& user = users[userId];
    if (!user) {
        user = base::Make<UserData>(userId, UserStatus::Enemy);
    }
    return user;
}

base::Ref<UserData> KingdomUsersData::GetUser(const UserInfoResponse& info) {
    base::Ref<UserData> user = GetUser(info.user_id);
    user->UpdateUserInfo(info, GetUserStatus(info.user_id, info.alliance_tag));
    return user;
}

UserStatus KingdomUsersData::GetUserStatus(const std::string& userId, const std::string& allianceTag) {
    // The id is checked first, because the player's own tag could otherwise make them count as an
    // ally.
    if (Game().user->IsPlayer(userId)) {
        return UserStatus::Player;
    }
    return Game().user->IsAlly(allianceTag) ? UserStatus::Allied : UserStatus::Enemy;
}

void KingdomUsersData::RemoveUser(const std::string& userId) {
    // This local reference keeps the record alive for the event after the map has let go of it.
    if (const base::Ref<UserData> user = users.ValueOr(userId)) {
        users.erase(userId);
        userDeletedEvent.Raise(user);
    }
}

base::Ref<VillageData> KingdomUsersData::GetVillageInfo(const std::string& userId) const {
    const base::Ref<UserData> user = users.ValueOr(userId);
    return user ? user->village : nullptr;
}

base::Ref<EncampData> KingdomUsersData::GetEncampInfo(const std::string& userId, int tileIndex) const {
    const base::Ref<UserData> user = users.ValueOr(userId);
    return user ? user->encampments.ValueOr(tileIndex) : nullptr;
}

}  // namespace tidecrown
