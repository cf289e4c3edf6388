/*
 * Answers who the player is by reading one record that it shares with the sea map. The constructor
 * holds a placeholder when records are already registered, and `Init` swaps it for the record of
 * the login's user. The texts read from the record fall back to a fixed value while none is held.
 * The kingdom and alliance ids are kept here instead, each with an event.
 */
#include "model/game/user_manager.h"

#include <stdexcept>

#include "model/game/player_record.h"

namespace tidecrown {
namespace {

// Handed out by reference, so it has to outlive the calls that return it.
const std::string NO_TEXT;

}  // namespace

UserManager::UserManager() {
    if (const base::Ref<PlayerRecords> records = PlayerRecords::Current()) {
        Hold(records->Placeholder());
    }
}

void UserManager::Init(const PlayerLogin& login) {
    chatUser = login.chatUser;
    chatPassword = login.chatPassword;
    // Raises the kingdom event before the new record is held, so listeners still read the earlier
    // record here.
    SetKingdomId(login.kingdomId);
    villageId = login.villageId;
    _allianceId = login.allianceId;

    const base::Ref<PlayerRecords> records = PlayerRecords::Current();
    if (!records) {
        throw std::logic_error("No sea map keeps the player's record");
    }
    Hold(records->RecordOf(login.userId));
    _record->TakeLogin(login);
}

void UserManager::Hold(const base::Ref<PlayerRecord>& record) {
    _record = record;
    userData = record ? record->MapRecord() : nullptr;
}

const std::string& UserManager::serverUserId() const {
    return _record ? _record->Id() : NO_TEXT;
}

const std::string& UserManager::allianceTag() const {
    return _record ? _record->Tag() : NO_TEXT;
}

std::string UserManager::villageName() const {
    return _record ? _record->Name() : NO_TEXT;
}

int UserManager::tileIndex() const {
    return _record->TileIndex();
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
    return _record ? _record->FullName() : "Unknown";
}

bool UserManager::IsInAlliance() const {
    return _record && !_record->Tag().empty();
}

bool UserManager::IsPlayer(std::string_view userId) const {
    return serverUserId() == userId;
}

bool UserManager::IsAlly(std::string_view allianceTag) const {
    // Players without an alliance share the empty tag, and the first test keeps them from passing
    // as allies.
    return IsInAlliance() && _record->Tag() == allianceTag;
}

bool UserManager::IsAlly(const base::Ref<PlayerRecord>& user) const {
    return user && IsAlly(user->Tag());
}

void UserManager::OnAlianceStatusChange() {
    allianceStatusChangedEvent.Raise();
}

}  // namespace tidecrown
