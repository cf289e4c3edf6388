/*
 * Carries out the player's commands on the map: marches, reinforcements, rallies, scouting,
 * recalls and teleports. A command chains its checks with &&, so the first refusal shows its popup
 * and the later checks do not run. Passed then turns a refusal into a call of onFailed. Commands
 * that may break the player's own shield next go through SendUnlessShieldIsKept, which can hold
 * the request back until a popup is answered. The request goes out last, and its answer ends the
 * command through the caller's callbacks. The Can... methods send no command, so a caller can test
 * a target beforehand.
 */
#include "kingdom/kingdom_user_action_manager.h"

#include "base/log.h"
#include "city/buildings/buildings_manager.h"
#include "core/game_manager.h"
#include "core/text/lm.h"
#include "core/user_manager.h"
#include "designdata/types/research_types.h"
#include "economy/heroes/heroes_manager.h"
#include "economy/research/research_manager.h"
#include "economy/resources/resources_manager.h"
#include "economy/resources/rss.h"
#include "economy/statistics_manager.h"
#include "economy/troops/march_data.h"
#include "economy/troops/troops_manager.h"
#include "kingdom/kingdom_manager.h"
#include "kingdom/map/kingdom_map_controller.h"
#include "kingdom/rallies/kingdom_rallies_controller.h"
#include "kingdom/rallies/kingdom_reinforce_controller.h"
#include "kingdom/rallies/rally_data.h"
#include "kingdom/tiles/npc_data.h"
#include "kingdom/tiles/village_data.h"
#include "kingdom/users/kingdom_users_data.h"
#include "network/messages/item_messages.h"
#include "network/messages/march_messages.h"
#include "network/messages/world_messages.h"
#include "network/requests_manager.h"
#include "network/server_response_constants.h"
#include "social/alliance/alliance_data.h"
#include "social/alliance/alliance_manager.h"
#include "ui/screens/pax_ui_manager.h"

namespace tidecrown {
namespace {

using Done = KingdomUserActionManager::Done;
using Failed = KingdomUserActionManager::Failed;

// Given to onFailed when a check or the player's own answer ends the command, as opposed to the
// code that comes with a failed request.
constexpr int REFUSED = 0;

constexpr const char* OK_LK = "ButtonOK";
constexpr const char* CANCEL_LK = "CANCEL";
constexpr const char* CLOSE_LK = "Close";
constexpr const char* WARNING_LK = "Warning";
constexpr const char* UNABLE_ATTACK_LK = "POP_UP_UNABLE_ATTACK_TITLE";
constexpr const char* UNABLE_PERFORM_LK = "POP_UP_UNABLE_PERFORM_TITLE";
constexpr const char* UNABLE_REINFORCE_LK = "POP_UP_UNABLE_REINFORCE_TITLE";
constexpr const char* UNABLE_SCOUT_LK = "POP_UP_UNABLE_SCOUT_TITLE";
constexpr const char* UNABLE_START_RALLY_LK = "POP_UP_UNABLE_START_RALLY_TITLE";
constexpr const char* UNABLE_TELEPORT_LK = "Unable to teleport";
constexpr const char* PREVENT_TELEPORT_LK =
    "Check your destination : something has happened that prevents you to teleport there.";

// Dereferenced without a test, so Game().kingdom must be set before a command runs.
KingdomManager& Kingdom() {
    return *Game().kingdom;
}

// A check gives true when it passes. Otherwise it has told the player why not.

/// An empty title gives a popup of the text alone.
bool Require(bool passes, std::string_view titleKey, std::string_view textKey, std::string_view buttonKey = {},
             const TextParameters& parameters = {}) {
    // This form passes on neither buttonKey nor parameters, so a text with placeholders such as
    // {n} needs a title too.
    if (!passes && titleKey.empty()) {
        PaxUIManager::ShowLocalizedMessage(textKey);
    } else if (!passes) {
        PaxUIManager::ShowMessage(LM::_(titleKey), LM::_(textKey, parameters),
                                  buttonKey.empty() ? "" : LM::_(buttonKey));
    }
    return passes;
}

// Joins the checks to the caller's callback. The checks are evaluated as the argument, so their
// popup is requested before onFailed runs.
bool Passed(bool checks, const Failed& onFailed) {
    if (!checks) {
        base::CallIfSet(onFailed, REFUSED);
    }
    return checks;
}

// Shared by the commands that occupy a fleet. The limit replaces {n} in the text.
bool HasFreeFleet() {
    return Require(TroopsManager::IsMarchAvailable(), "POP_UP_UNABLE_SAIL_TITLE", "POP_UP_REACHED_MAX_FLEET_CONTENT",
                   OK_LK, {{"{n}", TroopsManager::GetMaxMarchAvailable()}});
}

// Used both for a map element that has gone and for a rally that can no longer be found.
bool RequireDestination(bool exists) {
    return Require(exists, UNABLE_PERFORM_LK, "POP_UP_CHECK_DESTINATION_CONTENT");
}

// The lookup gives null when the tile is empty and also when something of another type stands
// there, so a target replaced since the player chose it is refused as well.
bool IsTargetStillAvailable(int tile, MapElementType destination) {
    return RequireDestination(static_cast<bool>(Kingdom().MapController->GetTileData(tile, destination)));
}

// An ENCAMP_OUTWARD march passes whatever is on the tile, because it needs no element to be
// standing there.
bool IsTargetStillAvailable(int tile, MarchType type, MapElementType destination) {
    return type == MarchType::ENCAMP_OUTWARD || IsTargetStillAvailable(tile, destination);
}

// Passes when the tile holds no NPCData, so it can stand in the chain for other targets too. The
// allowed level itself is still accepted: with 5 allowed, a raider of level 5 passes and one of
// level 6 is refused.
bool NPCLevelMet(int tile) {
    const base::Ref<NPCData> raider = Kingdom().MapController->GetTileData<NPCData>(tile);
    const int allowed = Game().statistics->GetAvailableNPCLevel();
    return Require(!raider || raider->level <= allowed, UNABLE_ATTACK_LK, "POP_UP_UNABLE_ATTACK_NPC_CONTENT", OK_LK,
                   {{"{Authorized_Level}", allowed}});
}

// A tile without a known owner passes, so true does not prove that there is an enemy. This is not
// the opposite of IsAlliedUser: an unowned tile passes both, and a status that is neither Enemy
// nor Allied fails both.
bool IsEnemyUser(int tile) {
    const base::Ref<UserData> owner = Kingdom().GetUserByTile(tile);
    if (owner && owner->Status() != UserStatus::Enemy) {
        PaxUIManager::ShowMessage(LM::_(UNABLE_ATTACK_LK), "User is in your clan");
        return false;
    }
    return true;
}

bool IsAlliedUser(int tile) {
    const base::Ref<UserData> owner = Kingdom().GetUserByTile(tile);
    return Require(!owner || owner->Status() == UserStatus::Allied, UNABLE_PERFORM_LK, "POP_UP_NOT_AN_ALLY_CONTENT");
}

// Null when the tile has no known owner and also when the owner's village is not set. Callers have
// to handle both.
base::Ref<VillageData> PortOfOwner(int tile) {
    const base::Ref<UserData> owner = Kingdom().GetUserByTile(tile);
    return owner ? owner->village : nullptr;
}

// The shield counts only when the village itself is the target. Another element of a shielded
// owner can still be attacked, and a port that is not known is treated as unshielded here.
bool IsUnshieldedEnemy(int tile, MapElementType destination) {
    const base::Ref<VillageData> port = destination == MapElementType::VILLAGE ? PortOfOwner(tile) : nullptr;
    return IsEnemyUser(tile) && Require(!port || !port->ShieldActive(), {}, "POP_UP_SHIELDED_DEFENDER_CONTENT");
}

// Unlike Require it offers two buttons with callbacks of their own. The false it returns still
// leads to onFailed through Passed, so a refused scout can get onFailed and, once the popup is
// closed, onClose as well.
bool RequireScouting(bool passes, const Done& onClose, const Done& onResearch) {
    if (!passes) {
        PaxUIManager::ShowLocalizedChoice(UNABLE_SCOUT_LK, "POP_UP_CONTENT_SCOUT_RESEARCH", CLOSE_LK, onClose,
                                          "ButtonResearch", onResearch);
    }
    return passes;
}

// The cost follows the level of the target's owner, and an unknown port is priced as level 0.
// Holding exactly the cost is enough: 200 in storage pays for a cost of 200.
bool ScoutHaveEnoughtResources(int tile, const ParametersRef& nextPanel) {
    const base::Ref<VillageData> port = PortOfOwner(tile);  // may never have been fetched
    if (Game().resources->GetCurrentStorageFor(RSS::RESOURCE4) >=
        TroopsManager::GetScoutCost(port ? port->GetUserLevel() : 0)) {
        return true;
    }
    // The panel is captured by value because the button may be pressed long after this call has
    // returned.
    PaxUIManager::ShowLocalizedChoice(UNABLE_SCOUT_LK, "POP_UP_NOT_ENOUGH_SILVER", CANCEL_LK, {}, "GET_SILVER",
                                      [nextPanel] { KingdomUserActionManager::ShowResourcePanel(nextPanel); });
    return false;
}

// Level 1 is enough, and the build button asks for that same level.
bool HasHallOfWar(const Done& onClose, const ParametersRef& nextPanel) {
    if (Game().buildings->HasBuildingWithLevelOrAbove(BuildingId::BLDHALLOFWAR, 1)) {
        return true;
    }
    const auto build = [nextPanel] {
        KingdomUserActionManager::GoToSlotToBuild(BuildingId::BLDHALLOFWAR, BuildingsType::PRESET, 1, nextPanel);
    };
    PaxUIManager::ShowLocalizedChoice(UNABLE_START_RALLY_LK, "POP_UP_BUILD_HALL_WAR_CONTENT", CLOSE_LK, onClose,
                                      "ButtonBuild", build);
    return false;
}

/// An act of war ends the player's shield, so it is sent only once they agree.
void SendUnlessShieldIsKept(MarchType type, MapElementType destination, const Done& send, const Failed& onFailed) {
    // The type is tested first, so the player's shield is read only for offensive marches. For
    // those, the player's own village must be loaded.
    if (!MarchData::IsMarchOffensive(type, destination) || !Game().user->userData->village->ShieldActive()) {
        return send();
    }
    // Here the first button goes ahead and the second refuses, the reverse of the other choices in
    // this file. Agreeing runs send straight away without repeating the checks, so a change made
    // while the popup was open is left to the server. Declining ends the command with REFUSED.
    PaxUIManager::ShowLocalizedChoice(WARNING_LK, "POP_UP_WAR_CANCEL_SHIELD_CONTENT", "YES_BUTTON", send, "NO_BUTTON",
                                      [onFailed] { base::CallIfSet(onFailed, REFUSED); });
}

void SendScoutRequest(int tile, const Done& onSucceded, const Failed& onFailed) {
    const auto sent = [onSucceded](const TimerData& scout) {
        // The extra data and its final resources are both optional. They are totals that replace
        // the stored amounts, not a cost to subtract, and they are set before onSucceded so that
        // the callback already sees the new balance.
        if (const auto paid = scout.GetExtraData<ItemActionResponseData>(); paid && paid->FinalResources()) {
            Game().resources->SetResources(*paid->FinalResources());
        }
        base::CallIfSet(onSucceded);
    };
    Requests().RequestScoutAction({.dest_tile_id = tile, .dest_kingdom_id = Game().user->KingdomId()}, sent, onFailed);
}

// An invalid answer is refused without a popup from here. The test for a capacity of 0 must come
// before the comparison, since 0 of 0 would otherwise be reported as a full base. With a maximum
// of 50, 49 occupied passes and 50 is refused.
bool HasRoom(const ReinforceCapacityResponseData& room) {
    return room.IsValidCapacity() &&
           Require(room.max_capacity > 0, UNABLE_REINFORCE_LK, "POP_UP_ALLY_NO_TROOP_ACCOMODATION_CONTENT") &&
           Require(room.occupied_capacity < room.max_capacity, UNABLE_REINFORCE_LK,
                   "POP_UP_ALLY_BASE_ALREADY_FULL_CONTENT", {}, {{"{n}", room.max_capacity}});
}

}  // namespace

// Not a silent query: when no fleet is free it shows the popup and calls onFailed too. Success is
// told by the return value alone.
bool KingdomUserActionManager::AreMarchesAvailable(const Failed& onFailed) {
    return Passed(HasFreeFleet(), onFailed);
}

// Nothing is sent until the returned step is called. It holds copies of the march and the
// callbacks, so it can wait behind the shield popup after the caller's own data is gone.
Done KingdomUserActionManager::SendStep(const MarchRequestData& march, MarchType type, const Done& onSucceded,
                                        const Failed& onFailed) {
    // This callback uses the manager when the answer arrives, so it goes through Guarded.
    // Callbacks that do not capture this, as in SendScoutRequest, are passed on without it.
    const auto sent = Guarded([this, type, onSucceded](const SendMarchResponseData& answer) {
        // Listeners hear of these two types only, and before the caller's onSucceded. Other
        // marches just run the callback.
        if (type == MarchType::ATTACK || type == MarchType::RALLY_ATTACK) {
            onMarchStart.Raise(answer);
        }
        base::CallIfSet(onSucceded);
    });
    return [=] { Requests().RequestMarchAction(type, march, sent, onFailed); };
}

// For an ENCAMP_OUTWARD march to an empty tile the last two checks still run. They pass because
// there is neither a raider nor an owner to object to.
void KingdomUserActionManager::SendMarch(const MarchRequestData& march, MarchType type, MapElementType destination,
                                         const Done& onSucceded, const Failed& onFailed) {
    const int tile = march.dest_tile_id;
    if (Passed(HasFreeFleet() && IsTargetStillAvailable(tile, type, destination) && NPCLevelMet(tile) &&
                   IsUnshieldedEnemy(tile, destination),
               onFailed)) {
        SendUnlessShieldIsKept(type, destination, SendStep(march, type, onSucceded, onFailed), onFailed);
    }
}

// The target's shield is not examined here, because the owner has to be an ally rather than an
// enemy.
void KingdomUserActionManager::SendReinforce(const MarchRequestData& march, MarchType type, MapElementType destination,
                                             const Done& onSucceded, const Failed& onFailed) {
    const int tile = march.dest_tile_id;
    if (Passed(HasFreeFleet() && IsTargetStillAvailable(tile, type, destination) && IsAlliedUser(tile), onFailed)) {
        // The shield question is asked as for RALLY_WAIT, whatever the type is. The type itself
        // still goes to the server through SendStep.
        SendUnlessShieldIsKept(MarchType::RALLY_WAIT, destination, SendStep(march, type, onSucceded, onFailed),
                               onFailed);
    }
}

// Adds one rule to those of SendMarch: a player who already owns a rally cannot start another.
void KingdomUserActionManager::CreateRally(const MarchRequestData& march, MapElementType destination, int waitingOption,
                                           const Done& onSucceded, const Failed& onFailed) {
    const int tile = march.dest_tile_id;
    const base::Ref<KingdomRalliesController> rallies = Kingdom().RallyController;
    const bool allowed = HasFreeFleet() && IsTargetStillAvailable(tile, destination) && NPCLevelMet(tile) &&
                         IsUnshieldedEnemy(tile, destination) &&
                         Require(!rallies->GetRallyByOwner(Game().user->serverUserId()), UNABLE_START_RALLY_LK,
                                 "POP_UP_CONTENT_HAVE_ALREADY_RALLY");
    if (Passed(allowed, onFailed)) {
        // The rally controller sends this one instead of SendStep, so onMarchStart is not raised
        // from here. The lambda's copy of the reference keeps the controller alive while the popup
        // waits.
        const auto send = [=] { rallies->CreateRally(march, waitingOption, onSucceded, onFailed); };
        SendUnlessShieldIsKept(MarchType::RALLY_WAIT, destination, send, onFailed);
    }
}

// Two tiles matter here. The march's own destination must still hold the expected element, while
// the rally's target decides about the shield.
void KingdomUserActionManager::JoinRally(const MarchRequestData& march, const std::string& rallyId,
                                         MapElementType destination, const Done& onSucceded, const Failed& onFailed) {
    const base::Ref<KingdomRalliesController> rallies = Kingdom().RallyController;
    const base::Ref<RallyData> rally = rallies->GetRallyById(rallyId);
    // The order matters: the rally must be known to exist before its capacity is read. Filling it
    // exactly is allowed, so with room for 500, 500 troops pass and 501 are refused.
    const bool allowed = HasFreeFleet() && IsTargetStillAvailable(march.dest_tile_id, destination) &&
                         RequireDestination(static_cast<bool>(rally)) &&
                         Require(march.GetTroopsCount() <= rally->GetAvailableCapacity(), {},
                                 "NOTIFICATION_TROOP_CAPACITY_EXCEEDS_CONTENT");
    if (Passed(allowed, onFailed)) {
        const auto send = [=] { rallies->JoinRally(rallyId, march.troops, onSucceded, onFailed); };
        // Reading the rally is possible here because Passed has ruled out null. The type is NONE
        // when no element is known at its target.
        SendUnlessShieldIsKept(MarchType::RALLY_WAIT, Kingdom().MapController->GetMapElementType(rally->dest_tile_id),
                               send, onFailed);
    }
}

void KingdomUserActionManager::SendScout(int tileIndex, MapElementType destination, const ParametersRef& nextPanel,
                                         const Done& onSucceded, const Failed& onFailed, const Done& onCancelButton) {
    // A highest level of 0 counts as having no academy.
    const bool hasAcademy = static_cast<bool>(Game().buildings->GetBuildingMaxLevelOfId(BuildingId::BLDACADEMY));
    const bool researched = Game().research->IsResearchUnlocked(ResearchIds::RSCH_SCOUTING);
    // The two scouting refusals lead to different places: without an academy to the panel of the
    // scouting research, without the research to the general panel. Only the first passes on
    // onCancelButton. Resources and a free fleet are checked between them, so those popups come
    // before the one about missing research.
    const bool allowed = RequireScouting(hasAcademy, onCancelButton,
                                         [nextPanel] { ShowResearchUpgradePanel("RSCH_SCOUTING", nextPanel); }) &&
                         ScoutHaveEnoughtResources(tileIndex, nextPanel) && HasFreeFleet() &&
                         RequireScouting(researched, {}, [nextPanel] { ShowResearchPanel(nextPanel); }) &&
                         IsTargetStillAvailable(tileIndex, destination) && IsUnshieldedEnemy(tileIndex, destination);
    if (Passed(allowed, onFailed)) {
        SendUnlessShieldIsKept(
            MarchType::SCOUT, destination, [=] { SendScoutRequest(tileIndex, onSucceded, onFailed); }, onFailed);
    }
}

// Takes no fleet and asks nothing about the shield. An unknown owner passes the first check, but
// the second still demands a village on the tile.
void KingdomUserActionManager::Recall(int tileIndex, const base::Action<const RecallResponseData&>& onSucceded,
                                      const Failed& onFailed) {
    if (Passed(IsAlliedUser(tileIndex) && IsTargetStillAvailable(tileIndex, MapElementType::VILLAGE), onFailed)) {
        Requests().ReinfoceRecall({.tile_id = tileIndex}, onSucceded, onFailed);
    }
}

// Teleport repeats none of these checks, so this has to come first. It sends nothing itself;
// onSuccesUse is where the caller goes on.
void KingdomUserActionManager::CanTeleport(ShopItemAction /*action*/, int tileIndex, const Done& onSuccesUse,
                                           const Failed& onFailed) {
    const bool allowed =
        Require(!Game().user->userData->HasAnyMarches(), UNABLE_TELEPORT_LK,
                "You can't teleport when your units are moving", OK_LK) &&
        Require(tileIndex == RANDOM_TELEPORT_ID || !Kingdom().MapController->IsTileOcupied(tileIndex),
                UNABLE_TELEPORT_LK, PREVENT_TELEPORT_LK, OK_LK) &&
        Require(Game().heroes->IsHeroInCity(), UNABLE_TELEPORT_LK, "POP_UP_HERO_ANCHORAGE_RSS_RALLY_CONTENT", OK_LK);
    if (!Passed(allowed, onFailed)) {
        return;
    }
    if (Kingdom().ReinforceController->IsUserReinforced()) {
        PaxUIManager::ShowLocalizedChoice(WARNING_LK, "POP_UP_REINFORCEMENTS_LEAVE_CITY_CONTENT", CANCEL_LK, {}, OK_LK,
                                          onSuccesUse);
    } else {
        base::CallIfSet(onSuccesUse);
    }
}

// The caller's callback runs before the listeners of onTeleport, the reverse of the order in
// SendStep.
void KingdomUserActionManager::Teleport(int tileIndex, const Done& onSucceded, const Failed& onFailed) {
    const auto moved = [this, onSucceded](const TeleportResponseData& answer) {
        base::CallIfSet(onSucceded);
        onTeleport.Raise(answer);
    };
    // The caller hears of the failure first. Only an occupied tile gets a popup here; other codes
    // are just logged.
    Requests().RequestTeleportAction(TeleportRequestData(tileIndex), Guarded(moved), [onFailed](int code) {
        base::CallIfSet(onFailed, code);
        if (code == ServerResponseConstants::MAPTILE_ALREADY_OCCUPIED) {
            base::Log::Warning("Failed to teleport {}", code);
            PaxUIManager::ShowLocalizedMessage(UNABLE_TELEPORT_LK, PREVENT_TELEPORT_LK, OK_LK);
        } else {
            base::Log::Warning("Failed to teleport unknown error = {}", code);
        }
    });
}

void KingdomUserActionManager::CanReinforceTarget(int tileIndex, const base::Action<int, int>& onSucceded,
                                                  const Failed& onFailed) {
    // Answered from what the controller already knows, without a request. The open screen is
    // closed before the message is shown.
    if (Kingdom().ReinforceController->HasReinforcementsAt(tileIndex, Game().user->serverUserId())) {
        UI().Close();
        return PaxUIManager::ShowLocalizedMessage(UNABLE_REINFORCE_LK, "POP_UP_ALLY_BASE_ALREADY_REINFORCED");
    }
    const auto answered = [=](const ReinforceCapacityResponse& answer) {
        // The answer is keyed by the tile's number as text, so tile 1042 is looked up under
        // "1042". A tile without an entry gives null, which is refused before HasRoom could read
        // it.
        const ReinforceCapacityResponseData* room = answer.reinforce_capacities.Find(std::to_string(tileIndex));
        if (Passed(room && HasRoom(*room), onFailed)) {
            base::CallIfSet(onSucceded, room->occupied_capacity, room->max_capacity);
        }
    };
    Requests().ReinfoceGetCapacity({.dest_kingdom_id = Game().user->KingdomId(), .dest_tile_ids = {tileIndex}},
                                   answered, onFailed);
}

// The hall comes first because its popup can take the player to build one. As onFailed carries no
// code here, Passed is not used, and onCancelButton may run in addition to onFailed when that
// popup is closed.
void KingdomUserActionManager::CanRallyTarget(int tileIndex, int targetLevel, const Done& onSucceded,
                                              const Done& onFailed, const Done& onCancelButton,
                                              const ParametersRef& nextPanel) {
    const base::Ref<AllianceData> alliance = Game().alliance->UserAlliance();
    const base::Ref<UserData> owner = Kingdom().GetUserByTile(tileIndex);
    const bool allowed =
        HasHallOfWar(onCancelButton, nextPanel) &&
        Require(alliance && !alliance->id.empty(), UNABLE_START_RALLY_LK, "UITilePopUpAnchorageNoAlliance") &&
        NPCLevelMet(tileIndex) &&
        Require(!owner || targetLevel >= MIN_RALLY_LVL || !owner->AllianceTag.empty(), UNABLE_START_RALLY_LK,
                "POP_UP_RALLY_LEVEL15_BASE_CONTENT");
    base::CallIfSet(allowed ? onSucceded : onFailed);
}

// Tests the raider's level alone. The fleet, the target and the shield are left to SendMarch.
void KingdomUserActionManager::CanMarchTarget(int tileIndex, const Done& onSucceded, const Done& onFailed) {
    base::CallIfSet(NPCLevelMet(tileIndex) ? onSucceded : onFailed);
}

}  // namespace tidecrown
