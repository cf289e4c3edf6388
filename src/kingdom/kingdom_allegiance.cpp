/*
 * Keeps each known user's status towards the player in step with alliance news. GameDataLoaded
 * subscribes to the player's alliance, whose members are marked directly, while join, leave and
 * delete messages all go through UpdateUserStatus. There a change to another user touches one
 * record, but a change to the player touches them all.
 */
#include "core/game_manager.h"
#include "core/user_manager.h"
#include "kingdom/kingdom_manager.h"
#include "kingdom/rallies/kingdom_reinforce_controller.h"
#include "kingdom/users/kingdom_users_data.h"
#include "social/alliance/alliance_data.h"
#include "social/alliance/alliance_manager.h"

// How the map's users stand to the player, as alliances change.
namespace tidecrown {
namespace {

void RefreshStatus(UserData& user) {
    const UserStatus ofOther = Game().user->IsAlly(user.AllianceTag) ? UserStatus::Allied : UserStatus::Enemy;
    // The player check wins over the tag, so the player's own record is never Allied or Enemy.
    user.SetStatus(Game().user->IsPlayer(user.UserId) ? UserStatus::Player : ofOther);
}

}  // namespace

void KingdomManager::GameDataLoaded() {
    // Asks for the alliance data now, while the subscription below brings later changes to the
    // same handler.
    Game().alliance->TryGetAlianceData(base::Bind(this, &KingdomManager::OnAlianceMemberDataUpdated));
    Game().alliance->onAllianceDataUpdated.Add(this, &KingdomManager::OnAlianceMemberDataUpdated);
}

void KingdomManager::OnAlianceMemberDataUpdated(const base::Ref<AllianceData>& alliance) {
    for (const base::Ref<MemberData>& member : alliance->members) {
        // An id not seen before gets a new record, so members are known before their villages show
        // up.
        const base::Ref<UserData> user = GetUserData(member->user_id);
        // Membership in this list is proof enough, so no tags are compared.
        user->SetStatus(Game().user->IsPlayer(member->user_id) ? UserStatus::Player : UserStatus::Allied);
        user->UserName = member->name;
        user->AllianceTag = alliance->Tag();
    }
    NotBuiltYet("KingdomManager::OnAlianceMemberDataUpdated: the members' villages, rallies and reinforcements");
}

void KingdomManager::UpdateUserStatus(UserData& user, const std::string& allianceTag, const std::string& allianceId) {
    // Must come before RefreshStatus, which reads the tag from the record.
    user.ChangeAllianceTag(allianceTag);
    if (!Game().user->IsPlayer(user.UserId)) {
        return RefreshStatus(user);
    }
    // The player's alliance is changed before the loop, which then judges everybody against it,
    // the player's own record included.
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
    // The old status has to be read here, since UpdateUserStatus below overwrites it. Users who
    // were enemies skip the removal.
    if (Game().user->IsPlayer(userId) || user->Status() == UserStatus::Allied) {
        ReinforceController->RemoveAllReinforcements(userId);
    }
    UpdateUserStatus(*user, {}, {});
}

void KingdomManager::OnDeleteAlliance(const std::string& userId) {
    // If the id is the player's, this refreshes every known user.
    UpdateUserStatus(*GetUserData(userId), {}, {});
}

}  // namespace tidecrown
