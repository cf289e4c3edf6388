#pragma once

#include <cstdint>
#include <string>

#include "base/ref.h"

namespace tidecrown {

class UserData;

/// What the login says of the player.
struct PlayerLogin {
    std::string userId;
    std::string name;        // the port's
    std::string allianceId;  // empty without an alliance
    std::string allianceTag;
    std::string chatUser;
    std::string chatPassword;
    std::string villageId;
    int kingdomId = 0;
    int tileIndex = 0;
    std::int64_t helpsOffered = 0;
};

/// The player's own record as the user manager reads it. The sea map keeps it among its users, as a `UserData`.
class PlayerRecord {
public:
    [[nodiscard]] virtual const std::string& Id() const = 0;
    [[nodiscard]] virtual const std::string& Name() const = 0;
    [[nodiscard]] virtual const std::string& Tag() const = 0;
    /// "[TAG]Name", or the name alone.
    [[nodiscard]] virtual std::string FullName() const = 0;
    /// Of the player's port; throws while the record has none.
    [[nodiscard]] virtual int TileIndex() const = 0;
    /// The same record, as the sea map's users hold it.
    [[nodiscard]] virtual base::Ref<UserData> MapRecord() = 0;
    /// Takes the login's name, tag and help offered, and puts the player's port on its tile.
    virtual void TakeLogin(const PlayerLogin& login) = 0;

protected:
    PlayerRecord() = default;
    PlayerRecord(const PlayerRecord&) = default;
    PlayerRecord& operator=(const PlayerRecord&) = default;
    ~PlayerRecord() = default;
};

/// Who keeps the player's record: the sea map's users, which the kingdom registers when it is made. Without them the
/// player has no record, and reads as a player without a name, an alliance or a port.
class PlayerRecords {
public:
    /// Null while none has registered, or once they are gone.
    [[nodiscard]] static base::Ref<PlayerRecords> Current() { return _current.Lock(); }
    static void Register(const base::Weak<PlayerRecords>& records) { _current = records; }

    /// A record of the logged-in player that no map holds, which stands for them until the login.
    [[nodiscard]] virtual base::Ref<PlayerRecord> Placeholder() = 0;
    /// The map's record of the user, made if need be.
    [[nodiscard]] virtual base::Ref<PlayerRecord> RecordOf(const std::string& userId) = 0;

protected:
    PlayerRecords() = default;
    PlayerRecords(const PlayerRecords&) = default;
    PlayerRecords& operator=(const PlayerRecords&) = default;
    ~PlayerRecords() = default;

private:
    static inline base::Weak<PlayerRecords> _current;
};

}  // namespace tidecrown
