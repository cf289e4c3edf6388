#pragma once

#include <string>

#include "model/game/player_record.h"
#include "model/kingdom/users/user_data.h"

namespace tidecrown {

/// Every user seen on the map, the player included.
class KingdomUsersData final : public base::Object, public PlayerRecords {
public:
    /// Kept outside `users`: the login hands over the record in them.
    [[nodiscard]] base::Ref<PlayerRecord> Placeholder() override;
    [[nodiscard]] base::Ref<PlayerRecord> RecordOf(const std::string& userId) override { return GetUser(userId); }

    /// An unknown id gets a new record, as an enemy.
    base::Ref<UserData> GetUser(const std::string& userId);
    /// The record takes the name and the tag, and the status that follows from them.
    base::Ref<UserData> GetUser(const UserInfoResponse& info);
    [[nodiscard]] static UserStatus GetUserStatus(const std::string& userId, const std::string& allianceTag);
    void RemoveUser(const std::string& userId);

    /// These create nothing, and give null for what is unknown.
    [[nodiscard]] base::Ref<VillageData> GetVillageInfo(const std::string& userId) const;
    [[nodiscard]] base::Ref<EncampData> GetEncampInfo(const std::string& userId, int tileIndex) const;

    base::OrderedMap<std::string, base::Ref<UserData>> users;
    /// Raised after the record has left `users`.
    base::Event<const base::Ref<UserData>&> userDeletedEvent;
};

}  // namespace tidecrown
