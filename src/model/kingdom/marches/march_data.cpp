/*
 * Holds one leg of a voyage between two tiles and links it to the users at its ends. `Returning`
 * decides which end is home and which is the target, and the lookups of users and villages follow
 * from it. `SetSourceAndDestianation` registers the march and `UnInit` takes it out again. In
 * between, the owner's name and status changes are passed on to the data listener, and revealed
 * troops to the troop listeners. The remaining methods sort marches by type.
 */
#include "model/kingdom/marches/march_data.h"

#include "model/economy/timers/timer_calv.h"
#include "model/economy/troops/troops.h"
#include "model/game/user_manager.h"
#include "model/kingdom/kingdom_manager.h"
#include "model/kingdom/map/grid_element.h"
#include "model/kingdom/map/kingdom_map_controller.h"
#include "model/kingdom/rallies/kingdom_rallies_controller.h"
#include "model/kingdom/rallies/rally_data.h"
#include "model/kingdom/tiles/village_data.h"
#include "model/kingdom/users/user_data.h"
#include "model/network/messages/timer_extra_data.h"

namespace tidecrown {

namespace {

// Reads the cell at the moment of the call, so the answer follows whatever stands there now. A
// cell that is gone or empty gives null.
base::Ref<TileData> ElementOn(const base::Weak<GridElement>& cell) {
    return cell ? cell->GetTileData() : nullptr;
}

base::Ref<UserData> OwnerOf(const base::Ref<TileData>& element) {
    return element ? element->OwnerUser.Lock() : nullptr;
}

}  // namespace

MarchData::MarchData(const MarchBaseData& kwargs, std::string marchTimerId, bool returning, MarchType type)
    : Returning(returning),
      marchType(type),
      marchIntent(kwargs.initial_intent),
      troops(kwargs.troops),
      rallyId(kwargs.rally_id),
      timerId(std::move(marchTimerId)),
      hasHero(kwargs.is_hero_present.value_or(false)),
      heroType(kwargs.hero_type),
      armyId(kwargs.army_id) {
    elementType = MapElementType::MARCH;
    // The order matters: `SourceTile` reads item 0 and `DestinationTile` item 1.
    AddTileIndex(kwargs.source_tile_id);
    AddTileIndex(kwargs.dest_tile_id);
}

// For a fleet of A sent to B this is A on the way out and B on the way back; `destinationUser`
// gives the opposite end.
base::Ref<UserData> MarchData::sourceUser() const {
    return Returning ? targetUser() : OwnerUser.Lock();
}

base::Ref<UserData> MarchData::destinationUser() const {
    return Returning ? OwnerUser.Lock() : targetUser();
}

base::Ref<UserData> MarchData::targetUser() const {
    return OwnerOf(targetData());
}

// The target is the far end of the voyage: the destination on the way out, the source on the way
// back.
base::Ref<TileData> MarchData::targetData() const {
    return ElementOn(Returning ? sourceElement : destinationElement);
}

// Reads the end opposite to `targetData`, and gives null if what stands there is no village.
base::Ref<VillageData> MarchData::ownerVillage() const {
    return ElementOn(Returning ? destinationElement : sourceElement).As<VillageData>();
}

void MarchData::SetSourceAndDestianation(const base::Ref<UserData>& ownerUser, base::Weak<GridElement> source,
                                         base::Weak<GridElement> destination) {
    // Set before the incoming check below, which compares the target with `OwnerUser`.
    OwnerUser = ownerUser;
    ownerUser->AddMarch(timerId, this);
    ownerUser->nameListeners.Add(this);
    ownerUser->userStatusListener.Add(this);
    // Both cells must be in place before `targetUser` is asked, as it looks through them.
    sourceElement = std::move(source);
    destinationElement = std::move(destination);
    if (const base::Ref<UserData> target = targetUser(); IsIncomingMarch(target)) {
        _incomingFor = target;
        target->AddIncomingMarch(timerId, this);
    }
}

void MarchData::UnInit() {
    const base::Ref<MarchData> self(this);  // the users may hold the last handles
    const base::Ref<UserData> owner = OwnerUser;
    if (owner) {
        owner->RemoveMarch(timerId);
        owner->nameListeners.Remove(this);
        owner->userStatusListener.Remove(this);
    }
    // Uses the user remembered at registration, not the one now on the target cell, so the entry
    // is taken from the table it was put in. The exchange clears the memory, and a second call
    // finds no target to remove it from.
    if (const base::Ref<UserData> target = std::exchange(_incomingFor, nullptr)) {
        target->RemoveIncomingMarch(timerId, self);
    }
}

// False without a user, on the way home, and for the owner's own fleets, so a march between two
// places of one user is not incoming.
bool MarchData::IsIncomingMarch(const base::Ref<UserData>& user) const {
    return user && !Returning && OwnerUser != user;
}

bool MarchData::IsOwnedByPlayer() const {
    return OwnerUser && Game().user->IsPlayer(OwnerUser->UserId);
}

// Replaces the whole table, so a later answer does not add to an earlier one.
void MarchData::SetTroops(TroopTable revealed) {
    troops = std::move(revealed);
    NotifyTroopsListeners();
}

void MarchData::SetScoutLevel(int level) {
    scoutingLevel = level;
    NotifyTroopsListeners();
}

void MarchData::NotifyTroopsListeners() {
    // The handle made here keeps the march alive while the listeners run, even if one of them
    // removes it.
    _troopsListener.Notify(&IMarchTroopsChangeListener::OnTroopsOrScoutLevelChange, base::Ref<MarchData>(this));
}

// The army id takes precedence, and the rally is looked up only without one. The revealed `troops`
// table is not consulted.
int MarchData::GetTroopsNumber() const {
    if (!armyId.empty()) {
        return Troops::MarchArmyNumber(armyId);
    }
    const base::Ref<RallyData> rally =
        rallyId.empty() ? nullptr : Game().kingdom->RallyController->GetRallyById(rallyId);
    return rally && OwnerUser ? rally->GetUserContribusionArmy(OwnerUser->UserId) : 0;
}

void MarchData::RegisterForTroopsChange(base::WeakInterface<IMarchTroopsChangeListener> listener) {
    _troopsListener.Add(std::move(listener));
}

void MarchData::UnRegisterForTroopsChange(const IMarchTroopsChangeListener* listener) {
    _troopsListener.Remove(listener);
}

void MarchData::OnStatusChange(UserStatus status) {
    _listener.Call(&IMarchDataListener::OnStatusChange, status);
}

void MarchData::OnNameChange(const std::string& fullName) {
    _listener.Call(&IMarchDataListener::OnNameChange, fullName);
}

// Attacks and rallies do not count as offensive against an `NPC`, while scouts and reinforcements
// count whatever the destination. The overload without arguments passes `NONE`, so it counts every
// attack and rally.
bool MarchData::IsMarchOffensive(MarchType type, MapElementType destination) {
    if (type == MarchType::ATTACK || IsRally(type)) {
        return destination != MapElementType::NPC;
    }
    return type == MarchType::SCOUT || type == MarchType::REINFORCE;
}

// For a gathering fleet the answer depends on the map at the time of the call: it turns true once
// the spot has an owner and false when the owner is gone. The tile is looked up by index, so this
// works before the march is placed. `Returning` is not considered, so a fleet home from an attack
// still counts.
bool MarchData::IsMarchAttack() const {
    if (marchType == MarchType::GATHER_OUTWARD) {
        return static_cast<bool>(
            OwnerOf(Game().kingdom->MapController->GetTileData(DestinationTile(), MapElementType::GATHERING)));
    }
    return marchType == MarchType::ATTACK || marchType == MarchType::RALLY_ATTACK;
}

// Relies on the order of `MarchType`: an enumerator placed between these two would count as
// gathering. `IsEnchamp` depends on its own range in the same way.
bool MarchData::IsGathering() const {
    return marchType >= MarchType::GATHER_OUTWARD && marchType <= MarchType::GATHER_RETURN;
}

bool MarchData::IsEnchamp() const {
    return marchType >= MarchType::ENCAMP_OUTWARD && marchType <= MarchType::ENCAMP_RETURN;
}

bool MarchData::IsRally(MarchType type) {
    // The namespace must be named, because plain `IsRally` would find this member and call itself
    // without end. The same holds for `IsRallyMarch`.
    return tidecrown::IsRally(type);
}

bool MarchData::IsRallyMarch(MarchType type) {
    return tidecrown::IsRallyMarch(type);
}

MarchType MarchData::GetMarchTypeFromTimer(const base::Ref<TimerCalv>& timer) {
    // A null timer takes the path of `rally_late_wait`. Sub types not listed give `NONE`.
    switch (timer ? timer->timerSubType() : TimerSubType::rally_late_wait) {
        case TimerSubType::rally_attack:
            return MarchType::RALLY_ATTACK;
        case TimerSubType::encamp_static:
            return MarchType::ENCAMP_STATIC;
        case TimerSubType::rally_wait:
            return MarchType::RALLY_WAIT;
        case TimerSubType::rally_join:
            return MarchType::RALLY_JOIN;
        case TimerSubType::rally_late_wait:
            return MarchType::RALLY_LATE_WAIT;
        default:
            return MarchType::NONE;
    }
}

}  // namespace tidecrown
