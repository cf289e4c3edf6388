#include "model/game/user_manager.h"

#include "model/game/game_manager.h"
#include "model/kingdom/kingdom_manager.h"
#include "model/kingdom/tiles/village_data.h"
#include "model/kingdom/users/kingdom_users_data.h"
#include "model/network/messages/player_records.h"
#include "model/network/online_constants.h"

namespace tidecrown {

UserManager::UserManager() : userData(base::Make<UserData>(OnlineConstants::UserId, UserStatus::Player)) {}

void UserManager::Init(const UserProfileData& profile, const UserVillageData& village) {
    chatUser = profile.chat_user;
    chatPassword = profile.chat_password;
    SetKingdomId(profile.kingdom_id);
    villageId = village.village_id;
    _allianceId = profile.user_info.clan_id;

    userData = Game().kingdom->UsersData->GetUser(profile._id);
    userData->village = base::Make<VillageData>(profile.maptile_id, userData);
    userData->UpdateUserInfo(profile._id, village.name, profile.user_info.clan_tag, UserStatus::Player,
                             village.helps_offered.amount);
}

const std::string& UserManager::serverUserId() const {
    return userData->UserId;
}

std::string UserManager::villageName() const {
    return userData->UserName;
}

int UserManager::tileIndex() const {
    return userData->village->TileIndex();
}

void UserManager::SetAllianceId(std::string allianceId) {
    _allianceId = std::move(allianceId);
    OnAlianceStatusChange();
}

void UserManager::SetKingdomId(int kingdomId) {
    _kingdomId = kingdomId;
    onKingdomIdChangedEvent.Raise(kingdomId);
}

std::string UserManager::GetFullName() const {
    return userData ? userData->FullName() : "Unknown";
}

bool UserManager::IsInAlliance() const {
    return !userData->AllianceTag.empty();
}

bool UserManager::IsPlayer(std::string_view userId) const {
    return userData->UserId == userId;
}

bool UserManager::IsAlly(std::string_view allianceTag) const {
    return IsInAlliance() && userData->AllianceTag == allianceTag;
}

bool UserManager::IsAlly(const base::Ref<UserData>& user) const {
    return user && IsAlly(user->AllianceTag);
}

void UserManager::OnAlianceStatusChange() {
    allianceStatusChangedEvent.Raise();
}

}  // namespace tidecrown
