#pragma once

#include <string>
#include <string_view>

#include "base/event.h"
#include "model/game/base_manager.h"

namespace tidecrown {

class PlayerRecord;
struct PlayerLogin;
class UserData;

/// Who the logged-in player is.
class UserManager final : public BaseManager {
public:
    UserManager();

    /// Takes over the sea map's record of the player.
    void Init(const PlayerLogin& login);

    [[nodiscard]] const std::string& serverUserId() const;
    [[nodiscard]] std::string villageName() const;
    /// Empty without an alliance.
    [[nodiscard]] const std::string& allianceTag() const;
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
    [[nodiscard]] bool IsAlly(const base::Ref<PlayerRecord>& user) const;
    void OnAlianceStatusChange();

    /// The player's record from now on, as `userData` too.
    void Hold(const base::Ref<PlayerRecord>& record);

    /// The very record that the sea map holds for the player; a placeholder until `Init`. Set through `Hold`.
    base::Ref<UserData> userData;
    std::string chatUser;
    std::string chatPassword;
    std::string villageId;

    base::Event<> allianceStatusChangedEvent;
    base::Event<int> onKingdomIdChangedEvent;

private:
    base::Ref<PlayerRecord> _record;
    int _kingdomId = 0;
    std::string _allianceId;
};

}  // namespace tidecrown
