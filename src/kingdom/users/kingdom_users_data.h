#pragma once

#include <string>

#include "base/log.h"
#include "kingdom/users/user_data.h"

namespace tidecrown {

/// Every user seen on the map, the player included.
class KingdomUsersData final : public base::Object {
public:
    /// An unknown id gets a new record, as an enemy.
    base::Ref<UserData> GetUser(const std::string& userId) {
        base::Ref<UserData>& user = users[userId];
        if (!user) {
            user = base::Make<UserData>(userId, UserStatus::Enemy);
        }
        return user;
    }

    void RemoveUser(const std::string& /*userId*/) { NotBuiltYet("KingdomUsersData::RemoveUser"); }
    base::Ref<VillageData> GetVillageInfo(const std::string& /*userId*/) const {
        NotBuiltYet("KingdomUsersData::GetVillageInfo");
        return {};
    }
    base::Ref<EncampData> GetEncampInfo(const std::string& /*userId*/, int /*tileIndex*/) const {
        NotBuiltYet("KingdomUsersData::GetEncampInfo");
        return {};
    }

    base::OrderedMap<std::string, base::Ref<UserData>> users;
};

}  // namespace tidecrown
