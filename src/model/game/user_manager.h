#pragma once

#include <string>
#include <string_view>

#include "base/event.h"
#include "model/game/base_manager.h"

namespace tidecrown {

class UserData;
struct UserProfileData;
struct UserVillageData;

/// Who the logged-in player is.
class UserManager final : public BaseManager {
public:
    UserManager();

    void Init(const UserProfileData& profile, const UserVillageData& village);

    [[nodiscard]] const std::string& serverUserId() const;
    [[nodiscard]] std::string villageName() const;
    [[nodiscard]] int tileIndex() const;

    /// Empty without an alliance. Both setters raise their event even when nothing changes.
    [[nodiscard]] const std::string& AllianceId() const { return _allianceId; }
    void SetAllianceId(std::string allianceId);
    [[nodiscard]] int KingdomId() const { return _kingdomId; }
    void SetKingdomId(int kingdomId);

    [[nodiscard]] std::string GetFullName() const;
    /// Goes by the alliance tag, not by the id.
    [[nodiscard]] bool IsInAlliance() const;
    [[nodiscard]] bool IsPlayer(std::string_view userId) const;
    [[nodiscard]] bool IsAlly(std::string_view allianceTag) const;
    [[nodiscard]] bool IsAlly(const base::Ref<UserData>& user) const;
    void OnAlianceStatusChange();

    /// The very record that the sea map holds for the player; a placeholder until `Init`.
    base::Ref<UserData> userData;
    std::string chatUser;
    std::string chatPassword;
    std::string villageId;

    base::Event<> allianceStatusChangedEvent;
    base::Event<int> onKingdomIdChangedEvent;

private:
    int _kingdomId = 0;
    std::string _allianceId;
};

}  // namespace tidecrown
