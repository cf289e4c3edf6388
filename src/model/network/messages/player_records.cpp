/*
 * Builds the login record from two answers: identity, alliance, chat access and place come from
 * the profile, the rest from the village.
 */
#include "model/network/messages/player_records.h"

#include "model/game/player_record.h"

namespace tidecrown {

PlayerLogin PlayerLoginOf(const UserProfileData& profile, const UserVillageData& village) {
    // Both records have a name, a kingdom and a tile; the village's name and the profile's place
    // are used.
    return {
        .userId = profile._id,
        .name = village.name,
        .allianceId = profile.user_info.clan_id,
        .allianceTag = profile.user_info.clan_tag,
        .chatUser = profile.chat_user,
        .chatPassword = profile.chat_password,
        .villageId = village.village_id,
        .kingdomId = profile.kingdom_id,
        .tileIndex = profile.maptile_id,
        .helpsOffered = village.helps_offered.amount,
    };
}

}  // namespace tidecrown
