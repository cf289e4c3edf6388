/*
 * Keeps each user's standing towards the player in step with alliance news. A full alliance update
 * writes the members' status, name and tag directly, then asks for fresh rallies and reinforcement
 * timers. Joining, leaving and deletion go through `UpdateUserStatus`, which refreshes one user,
 * or all known users when it is the player whose alliance changed.
 */
#include "base/log.h"
#include "model/game/game_manager.h"
#include "model/game/user_manager.h"
#include "model/kingdom/kingdom_manager.h"
#include "model/kingdom/rallies/kingdom_rallies_controller.h"
#include "model/kingdom/rallies/kingdom_reinforce_controller.h"
#include "model/kingdom/tiles/kingdom_villages_controller.h"
#include "model/kingdom/users/kingdom_users_data.h"
#include "model/network/login/login_manager.h"
#include "model/network/messages/alliance_data.h"
#include "model/network/messages/login_messages.h"
#include "model/network/online_constants.h"
#include "model/network/online_manager.h"
#include "model/network/requests_manager.h"

// How the map's users stand to the player, as alliances change.
namespace tidecrown {
namespace {

// Works from the tag stored in the user, so a new tag has to be set before this runs.
void RefreshStatus(UserData& user) {
    user.SetStatus(KingdomUsersData::GetUserStatus(user.UserId, user.AllianceTag));
}

}  // namespace

void KingdomManager::OnAlianceMemberDataUpdated(const base::Ref<AllianceData>& alliance) {
    for (const base::Ref<MemberData>& member : alliance->members) {
        const base::Ref<UserData> user = GetUserData(member->user_id);
        // The player can be on the member list too and must not be marked as a mere ally.
        user->SetStatus(Game().user->IsPlayer(member->user_id) ? UserStatus::Player : UserStatus::Allied);
        user->UserName = member->name;
        user->AllianceTag = alliance->Tag();
        // A member with no known village gets one at the tile the alliance reports; a known
        // village is left alone.
        if (!user->village) {
            VillagesController->CreateVillageData(user, member->maptile_id);
        }
    }
    Game().online->LoginManager().UpdateLoginData(
        OnlineConstants::GET_ALL_RALLIES(), Guarded([this] {
            // The answer can come after `Reset` has dropped the map, and then the rallies are left
            // alone.
            if (MapController) {
                RallyController->UpdateRalliesData(LoginManager::LoginData().rallies);
            }
        }));
    Requests().RequestAllianceReinforcements(
        {.clan_id = alliance->id}, base::Bind(this, &KingdomManager::ParseTimers),
        [](int code) { base::Log::Warning("Failed to get Alliace Timers code = {}", code); });
}

void KingdomManager::UpdateUserStatus(UserData& user, const std::string& allianceTag, const std::string& allianceId) {
    user.ChangeAllianceTag(allianceTag);
    // Another user's move changes only how that user stands to the player.
    if (!Game().user->IsPlayer(user.UserId)) {
        return RefreshStatus(user);
    }
    // Raises the alliance event before the loop below, so listeners run while the other users'
    // statuses are not yet refreshed.
    Game().user->SetAllianceId(allianceId);
    for (const base::Ref<UserData>& known : UsersData->users.Values()) {
        RefreshStatus(*known);
    }
}

void KingdomManager::OnJoinAlliance(const std::string& userId, const std::string& allianceId,
                                    const std::string& allianceTag) {
    UpdateUserStatus(*GetUserData(userId), allianceTag, allianceId);
}

void KingdomManager::OnLeaveAlliance(const std::string& userId) {
    const base::Ref<UserData> user = GetUserData(userId);
    // The status must be read before `UpdateUserStatus` clears the tag, since it is what shows
    // that the user was an ally until now.
    if (Game().user->IsPlayer(userId) || user->Status() == UserStatus::Allied) {
        ReinforceController->RemoveAllReinforcements(userId);
    }
    UpdateUserStatus(*user, {}, {});
}

void KingdomManager::OnDeleteAlliance(const std::string& userId) {
    UpdateUserStatus(*GetUserData(userId), {}, {});
}

}  // namespace tidecrown
