/*
 * Holds what the map knows of one user and tells others when it changes. Marches are keyed by
 * timer id, gatherings and encampments by tile; their add and remove methods change the map first
 * and raise the event after, so a handler sees the new state. Name and status have listener lists
 * of their own: ChangeVillageName and ChangeAllianceTag notify the first, SetStatus the second.
 * The other methods mostly answer questions from these maps, the rallies and the armies.
 */
#include "model/kingdom/users/user_data.h"

#include <algorithm>

#include "model/economy/timers/timers_manager.h"
#include "model/economy/troops/troops.h"
#include "model/game/game_manager.h"
#include "model/game/user_manager.h"
#include "model/kingdom/kingdom_manager.h"
#include "model/kingdom/marches/march_data.h"
#include "model/kingdom/rallies/kingdom_rallies_controller.h"
#include "model/kingdom/rallies/rally_data.h"
#include "model/kingdom/tiles/encamp_data.h"
#include "model/kingdom/tiles/gather_data.h"
#include "model/kingdom/tiles/village_data.h"
#include "model/network/messages/world_items.h"

namespace tidecrown {
namespace {

// The limit in GetFirstIncomingMarch: only a lower number can be picked, so a type with this one
// is passed over.
constexpr int UNREPORTED = 4;

}  // namespace

const base::OrderedMap<MarchType, int> UserData::_sortPriorityIncomingMarches = {
    {MarchType::ATTACK, 1},
    {MarchType::ENCAMP_OUTWARD, 1},
    {MarchType::GATHER_OUTWARD, 1},
    {MarchType::RALLY_ATTACK, 1},
    {MarchType::SCOUT, 2},
    {MarchType::REINFORCE, 3},
    {MarchType::RALLY_JOIN, 3},
    {MarchType::RESOURCE, 3},
    {MarchType::RALLY_WAIT, UNREPORTED},
    {MarchType::RALLY_LATE_WAIT, UNREPORTED},
};

UserData::UserData(std::string userId, UserStatus status) : UserId(std::move(userId)), _status(status) {}

void UserData::UpdateUserInfo(std::string userId, std::string name, std::string allianceTag, UserStatus status,
                              std::int64_t helpsOffered) {
    UserId = std::move(userId);
    UserName = std::move(name);
    AllianceTag = std::move(allianceTag);
    HelpsOffered = helpsOffered;
    // Status goes last, so a status listener already reads the new name and tag. A new name or tag
    // by itself notifies nobody here.
    SetStatus(status);
}

void UserData::SetStatus(UserStatus status) {
    if (std::exchange(_status, status) != status) {
        userStatusListener.Notify(&IUserStatusChangeListener::OnStatusChange, status);
    }
}

std::string UserData::FullName() const {
    // No space follows the tag, unlike in GetFullName: tag ABC and name Finn give "[ABC]Finn" here
    // and "[ABC] Finn" there.
    return AllianceTag.empty() ? UserName : "[" + AllianceTag + "]" + UserName;
}

int UserData::TileIndex() const {
    // Needs a village; a new record has none until TakeLogin or the villages controller sets one.
    return village->TileIndex();
}

void UserData::TakeLogin(const PlayerLogin& login) {
    // The village takes only a weak reference to this record. It subscribes before UpdateUserInfo
    // runs, so it hears the status if that changes to Player.
    village = base::Make<VillageData>(login.tileIndex, base::Weak<UserData>(this));
    UpdateUserInfo(login.userId, login.name, login.allianceTag, UserStatus::Player, login.helpsOffered);
}

void UserData::ChangeVillageName(const std::string& name) {
    if (!name.empty()) {
        UserName = name;
        nameListeners.Notify(&IUserNameChangeListener::OnNameChange, FullName());
    }
}

void UserData::ChangeAllianceTag(const std::string& tag) {
    AllianceTag = tag;
    nameListeners.Notify(&IUserNameChangeListener::OnNameChange, FullName());
}

void UserData::AddMarch(const std::string& timerId, const base::Ref<MarchData>& march) {
    marches[timerId] = march;
    onMarchUpdate.Raise(timerId, march);
}

void UserData::RemoveMarch(const std::string& timerId) {
    marches.erase(timerId);
    // Raised even when the id was not in the map.
    onMarchUpdate.Raise(timerId, nullptr);
}

void UserData::AddIncomingMarch(const std::string& timerId, const base::Ref<MarchData>& march) {
    incomingMarches[timerId] = march;
    onIncomingMarchAdded.Raise(timerId, march);
}

void UserData::RemoveIncomingMarch(const std::string& timerId, const base::Ref<MarchData>& march) {
    incomingMarches.erase(timerId);
    // The march comes from the caller, so handlers still receive it although its map entry is
    // gone.
    onIncomingMarchRemoved.Raise(timerId, march);
}

bool UserData::HasOffensiveMarches() const {
    return std::ranges::any_of(marches, [](const auto& entry) { return entry.second->IsMarchOffensive(); });
}

void UserData::UpdateUserInfo(const UserInfoResponse& info, UserStatus status) {
    // No count of helps is taken from this message, so the current one is passed back in and
    // stays.
    UpdateUserInfo(info.user_id, info.user_name, info.alliance_tag, status, HelpsOffered);
}

std::string UserData::GetFullName(const std::string& userName, const std::string& allianceTag) {
    return userName.empty() || allianceTag.empty() ? userName : "[" + allianceTag + "] " + userName;
}

void UserData::UpdateNameAndTag(const TileData& element) {
    // The element must have an owner that still exists.
    UserName = element.OwnerUser->UserName;
    AllianceTag = element.OwnerUser->AllianceTag;
}

void UserData::AddGathering(int tileId, const base::Ref<GatherData>& gathering) {
    gatherings[tileId] = gathering;
    onGatheringUpdate.Raise(tileId, gathering);
}

void UserData::RemoveGathering(int tileId) {
    gatherings.erase(tileId);
    onGatheringUpdate.Raise(tileId, nullptr);
}

void UserData::AddEncampment(int tileId, const base::Ref<EncampData>& encampment) {
    encampments[tileId] = encampment;
    onEncampmentUpdate.Raise(tileId, encampment);
}

void UserData::RemoveEncampment(int tileId) {
    encampments.erase(tileId);
    onEncampmentUpdate.Raise(tileId, nullptr);
}

bool UserData::HasAnyRally() const {
    for (const auto& [id, rally] : Game().kingdom->RallyController->Rallies()) {
        if (rally->armyGroup->HasArmyFromUser(Game().user->serverUserId()) && !rally->IsRallyLeader()) {
            return static_cast<bool>(TimersManager::GetRallyTimer(id));
        }
    }
    return false;
}

bool UserData::IsIncomingMarchOffensive(MarchType type) {
    // These are the four types with priority 1 in _sortPriorityIncomingMarches, so a new attacking
    // type belongs in both places.
    return type == MarchType::ATTACK || type == MarchType::RALLY_ATTACK || type == MarchType::GATHER_OUTWARD ||
           type == MarchType::ENCAMP_OUTWARD;
}

base::Ref<MarchData> UserData::GetFirstIncomingMarch() const {
    const auto priority = [](const MarchData& march) {
        return _sortPriorityIncomingMarches.ValueOr(march.marchType, UNREPORTED);
    };
    base::Ref<MarchData> first;
    for (const auto& [id, march] : incomingMarches) {
        // Until something is found the bar is UNREPORTED, afterwards it is the priority of the
        // best march so far. If REINFORCE (3), SCOUT (2) and ATTACK (1) come in that order, each
        // replaces the one before; a second ATTACK does not, because 1 < 1 fails, so the earlier
        // one stays.
        if (priority(*march) < (first ? priority(*first) : UNREPORTED)) {
            first = march;
        }
    }
    return first;
}

base::Ref<GatherData> UserData::GetGatherDataByTimerId(const std::string& timerId) const {
    const auto found =
        std::ranges::find_if(gatherings, [&](const auto& entry) { return entry.second->timerID == timerId; });
    return found == gatherings.end() ? nullptr : found->second;
}

std::vector<std::string> UserData::GetUsedDesignDatIds(std::type_identity<UnitData> /*table*/) const {
    std::vector<std::string> codes;
    const auto addArmy = [&](const std::string& armyId) {
        // An empty or unknown army id adds no codes.
        if (const TroopTable* army = armyId.empty() ? nullptr : Troops::GetArmyById(armyId)) {
            AddUnitCodes(*army, codes);
        }
    };
    // Marches carry their troops themselves, while the encampments and gatherings below name an
    // army by its id.
    for (const auto* fleets : {&marches, &incomingMarches}) {
        for (const auto& [id, march] : *fleets) {
            AddUnitCodes(march->troops, codes);
        }
    }
    for (const auto& [tile, encampment] : encampments) {
        addArmy(encampment->armyId);
    }
    for (const auto& [tile, spot] : gatherings) {
        addArmy(spot->armyID);
    }
    return codes;
}

}  // namespace tidecrown
