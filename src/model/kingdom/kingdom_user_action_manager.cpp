/*
 * Checks the player's map commands against the client's own state before anything goes to the
 * server, and explains each refusal in a popup. The send commands chain their checks with `&&`, so
 * the first refusal ends the chain, shows its popup and runs `onFailed` once. The player's own
 * shield comes last, because its popup does not refuse outright: it takes the finished send step
 * and runs it if the player agrees. The `Can...` methods run before a command, while its target is
 * being chosen, and report through callbacks. Callbacks may be left empty throughout.
 */
#include "model/kingdom/kingdom_user_action_manager.h"

#include "base/log.h"
#include "model/city/buildings_manager.h"
#include "model/designdata/types/research_types.h"
#include "model/economy/energy_manager.h"
#include "model/economy/heroes/heroes_manager.h"
#include "model/economy/research/research_manager.h"
#include "model/economy/resources/resources_manager.h"
#include "model/economy/resources/rss.h"
#include "model/economy/statistics_manager.h"
#include "model/economy/troops/troops_manager.h"
#include "model/game/game_manager.h"
#include "model/game/prompts.h"
#include "model/game/screen_journal.h"
#include "model/game/user_manager.h"
#include "model/kingdom/kingdom_manager.h"
#include "model/kingdom/map/kingdom_map_controller.h"
#include "model/kingdom/marches/march_data.h"
#include "model/kingdom/marches/march_planning.h"
#include "model/kingdom/players_alliance.h"
#include "model/kingdom/rallies/kingdom_rallies_controller.h"
#include "model/kingdom/rallies/kingdom_reinforce_controller.h"
#include "model/kingdom/rallies/rally_data.h"
#include "model/kingdom/tiles/npc_data.h"
#include "model/kingdom/tiles/village_data.h"
#include "model/kingdom/users/kingdom_users_data.h"
#include "model/network/messages/alliance_data.h"
#include "model/network/messages/item_messages.h"
#include "model/network/messages/march_messages.h"
#include "model/network/messages/world_messages.h"
#include "model/network/requests_manager.h"
#include "model/network/server_response_constants.h"
#include "model/text/lm.h"

namespace tidecrown {
namespace {

using Actions = KingdomUserActionManager;
using Done = Actions::Done;
using Failed = Actions::Failed;

// The code that `onFailed` gets when a check on the client refuses; a failed request passes the
// server's code instead.
constexpr int REFUSED = 0;

KingdomManager& Kingdom() {
    return *Game().kingdom;
}

/// Ends a command that a check has refused; the player has seen why.
bool Refuse(const Failed& onFailed) {
    // The result is always false, so that a check can end with `return Refuse(onFailed)`.
    base::CallIfSet(onFailed, REFUSED);
    return false;
}

/// A check whose popup runs no callback of its own.
bool Check(bool passes, void (*popup)(), const Failed& onFailed) {
    // `popup` is a plain function pointer, so a lambda passed here can capture nothing. A check
    // whose popup needs a value or a callback, such as `NPCLevelMet`, shows it by hand and then
    // calls `Refuse`.
    if (passes) {
        return true;
    }
    popup();
    return Refuse(onFailed);
}

// The parameters fill placeholders in the text only, not in the title or the button. Without a
// button key nothing is looked up for the label.
void ShowMessage(std::string_view titleKey, std::string_view textKey, std::string_view buttonKey = {},
                 const TextParameters& parameters = {}) {
    Prompts::ShowMessage(LM::_(titleKey), LM::_(textKey, parameters), buttonKey.empty() ? "" : LM::_(buttonKey));
}

// Null both for a tile without an owner and for an owner whose port is not known here.
base::Ref<VillageData> PortOfOwner(int tile) {
    const base::Ref<UserData> owner = Kingdom().GetUserByTile(tile);
    return owner ? owner->village : nullptr;
}

// `nextPanel` is captured by value because the button is pressed long after this function has
// returned.
void ShowHallOfWarMissing(const Done& onClose, const ParametersRef& nextPanel) {
    const auto build = [nextPanel] {
        Actions::GoToSlotToBuild(BuildingId::BLDHALLOFWAR, BuildingsType::PRESET, 1, nextPanel);
    };
    Prompts::ShowLocalizedChoice(Actions::UNABLE_START_RALLY_LK, Actions::BUILD_HALL_WAR_LK, Actions::CLOSE_LK, onClose,
                                 "ButtonBuild", build);
}

void SendScoutRequest(int tile, const Done& onSucceded, const Failed& onFailed) {
    // The scout's timer may carry the resources left after paying. They replace the stored amounts
    // rather than being subtracted, and they are set before `onSucceded`, so that the callback
    // sees the new balance. Without them the amounts stay as they are and the callback still runs.
    const auto sent = [onSucceded](const TimerData& scout) {
        if (const auto paid = scout.GetExtraData<ItemActionResponseData>(); paid && paid->FinalResources()) {
            Game().resources->SetResources(*paid->FinalResources());
        }
        base::CallIfSet(onSucceded);
    };
    Requests().RequestScoutAction({.dest_tile_id = tile, .dest_kingdom_id = Game().user->KingdomId()}, sent, onFailed);
}

// True when at least one more troop fits: 499 of 500 passes, 500 of 500 does not. An invalid
// answer is refused without a popup.
bool HasRoom(const ReinforceCapacityResponseData& room) {
    if (!room.IsValidCapacity()) {
        return false;
    }
    // This must come before the comparison below: with 0 of 0 that one would also refuse, but with
    // the message for a full base.
    if (room.max_capacity == 0) {
        ShowMessage(Actions::UNABLE_REINFORCE_LK, Actions::ALLY_NO_TROOP_ACCOMODATION_LK);
        return false;
    }
    if (room.occupied_capacity >= room.max_capacity) {
        ShowMessage(Actions::UNABLE_REINFORCE_LK, Actions::ALLY_BASE_ALREADY_FULL_LK, {}, {{"{n}", room.max_capacity}});
        return false;
    }
    return true;
}

}  // namespace

void KingdomUserActionManager::MarchLimiteExided() {
    ShowMessage(UNABLE_SAIL_LK, REACHED_MAX_FLEET_LK, OK_LK, {{"{n}", MarchPlanning::GetMaxMarchAvailable()}});
}

void KingdomUserActionManager::CheckDestinationContent() {
    ShowMessage(UNABLE_PERFORM_LK, CHECK_DESTINATION_LK);
}

void KingdomUserActionManager::NPCLevelTooHigh(int availableLevel) {
    ShowMessage(UNABLE_ATTACK_LK, UNABLE_ATTACK_NPC_LK, OK_LK, {{"{Authorized_Level}", availableLevel}});
}

void KingdomUserActionManager::DestinationUserNotValid() {
    Prompts::ShowMessage(LM::_(UNABLE_ATTACK_LK), "User is in your clan");
}

// Yes runs `send` with no further checks, so the caller must have finished all the others. No ends
// the command as a refusal.
void KingdomUserActionManager::CheckDisableShiledChoise(const Done& send, const Failed& onFailed) {
    Prompts::ShowLocalizedChoice(WARNING_LK, WAR_CANCEL_SHIELD_LK, YES_LK, send, NO_LK,
                                 [onFailed] { Refuse(onFailed); });
}

void KingdomUserActionManager::RallyCapacityExceeded() {
    Prompts::ShowLocalizedMessage(TROOP_CAPACITY_EXCEEDS_LK);
}

// For a player with no academy at all: the research button leads to the academy's slot, since
// there is no research tree to open yet. `onCancelButton` runs only from the close button.
void KingdomUserActionManager::HasNotAcamedy(const Done& onCancelButton, const ParametersRef& nextPanel) {
    Prompts::ShowLocalizedChoice(UNABLE_SCOUT_LK, SCOUT_RESEARCH_LK, CLOSE_LK, onCancelButton, RESEARCH_LK,
                                 [nextPanel] { ShowResearchUpgradePanel("RSCH_SCOUTING", nextPanel); });
}

// The cancel button has no callback, because `ScoutHaveEnoughtResources` reports the refusal
// itself as soon as the popup is up.
void KingdomUserActionManager::NoEnoughResources(const ParametersRef& nextPanel) {
    Prompts::ShowLocalizedChoice(UNABLE_SCOUT_LK, NOT_ENOUGH_SILVER_LK, CANCEL_LK, {}, GET_SILVER_LK,
                                 [nextPanel] { ShowResourcePanel(nextPanel); });
}

// Shows the same texts as `HasNotAcamedy`, but here the academy stands, so the button opens the
// research tree directly.
void KingdomUserActionManager::ScoutResearchUnlock(const ParametersRef& nextPanel) {
    Prompts::ShowLocalizedChoice(UNABLE_SCOUT_LK, SCOUT_RESEARCH_LK, CLOSE_LK, {}, RESEARCH_LK,
                                 [nextPanel] { ShowResearchPanel(nextPanel); });
}

void KingdomUserActionManager::TeleportWithMovingContent() {
    ShowMessage(UNABLE_TELEPORT_LK, UNABLE_TELEPORT_UNITS_MOVING_LK, OK_LK);
}

void KingdomUserActionManager::DestinationOccupied() {
    ShowMessage(UNABLE_TELEPORT_LK, PREVENT_TELEPORT_LK, OK_LK);
}

void KingdomUserActionManager::HeroNotInCity() {
    ShowMessage(UNABLE_TELEPORT_LK, HERO_ANCHORAGE_RSS_RALLY_LK, OK_LK);
}

bool KingdomUserActionManager::AreMarchesAvailable(const Failed& onFailed) {
    return Check(MarchPlanning::IsMarchAvailable(), MarchLimiteExided, onFailed);
}

// Asks for the tile's data as the type the player picked, so a tile whose content has changed
// since then is refused.
bool KingdomUserActionManager::IsTargetStillAvailable(int tileIndex, MapElementType destination,
                                                      const Failed& onFailed) {
    return Check(static_cast<bool>(Kingdom().MapController->GetTileData(tileIndex, destination)),
                 CheckDestinationContent, onFailed);
}

// An `ENCAMP_OUTWARD` march passes without a look at the tile; the other types must still find
// their destination there.
bool KingdomUserActionManager::IsTargetStillAvailable(int tileIndex, MarchType type, MapElementType destination,
                                                      const Failed& onFailed) {
    return type == MarchType::ENCAMP_OUTWARD || IsTargetStillAvailable(tileIndex, destination, onFailed);
}

// A tile that holds no raider passes. The limit itself is allowed: with 5 available, level 5
// passes, while level 6 is refused and the popup names 5.
bool KingdomUserActionManager::NPCLevelMet(int tileIndex, const Failed& onFailed) {
    const base::Ref<NPCData> raider = Kingdom().MapController->GetTileData<NPCData>(tileIndex);
    const int allowed = Game().statistics->GetAvailableNPCLevel();
    if (!raider || raider->level <= allowed) {
        return true;
    }
    NPCLevelTooHigh(allowed);
    return Refuse(onFailed);
}

// A tile without an owner passes, so raiders and empty waters are no obstacle. With an owner, any
// status but `Enemy` is refused.
bool KingdomUserActionManager::IsEnemyUser(int tileIndex, const Failed& onFailed) {
    const base::Ref<UserData> owner = Kingdom().GetUserByTile(tileIndex);
    return Check(!owner || owner->Status() == UserStatus::Enemy, DestinationUserNotValid, onFailed);
}

// The counterpart of `IsEnemyUser`. Here too a tile without an owner passes, so this alone does
// not prove that there is an ally to help.
bool KingdomUserActionManager::IsAlliedUser(int tileIndex, const Failed& onFailed) {
    const base::Ref<UserData> owner = Kingdom().GetUserByTile(tileIndex);
    return Check(
        !owner || owner->Status() == UserStatus::Allied, [] { ShowMessage(UNABLE_PERFORM_LK, NOT_AN_ALLY_LK); },
        onFailed);
}

// True means shielded, with the popup shown and `onFailed` run, so callers negate it. Only a
// `VILLAGE` destination is looked up: for another type the state of the owner's port does not
// count.
bool KingdomUserActionManager::IsTargetShielded(int tileIndex, MapElementType destination, const Failed& onFailed) {
    const base::Ref<VillageData> port = destination == MapElementType::VILLAGE ? PortOfOwner(tileIndex) : nullptr;
    return !Check(
        !port || !port->ShieldActive(), [] { Prompts::ShowLocalizedMessage(SHIELDED_DEFENDER_LK); }, onFailed);
}

// About the player's own shield, not the target's. True means that the popup has taken over
// `send`, so the caller must not send as well; false means that nothing was shown and the caller
// sends at once. Marches that `IsMarchOffensive` does not count as offensive leave the shield out
// of it.
bool KingdomUserActionManager::IsShieldActive(MarchType type, MapElementType destination, const Done& send,
                                              const Failed& onFailed) {
    if (!MarchData::IsMarchOffensive(type, destination) || !Game().user->userData->village->ShieldActive()) {
        return false;
    }
    CheckDisableShiledChoise(send, onFailed);
    return true;
}

// True means refused, as in `IsTargetShielded`: the player may own one rally at a time.
bool KingdomUserActionManager::HasAlreadyRally(const Failed& onFailed) {
    return !Check(
        !Kingdom().RallyController->GetRallyByOwner(Game().user->serverUserId()),
        [] { ShowMessage(UNABLE_START_RALLY_LK, HAVE_ALREADY_RALLY_LK); }, onFailed);
}

// The cost depends on the level of the target's port, and an unknown port counts as level 0. A
// balance equal to the cost is enough. The popup needs `nextPanel`, so it is shown by hand rather
// than through `Check`.
bool KingdomUserActionManager::ScoutHaveEnoughtResources(int tileIndex, const ParametersRef& nextPanel,
                                                         const Failed& onFailed) {
    const base::Ref<VillageData> port = PortOfOwner(tileIndex);  // may never have been fetched
    if (Game().resources->GetCurrentStorageFor(RSS::RESOURCE4) >=
        MarchPlanning::GetScoutCost(port ? port->GetUserLevel() : 0)) {
        return true;
    }
    NoEnoughResources(nextPanel);
    return Refuse(onFailed);
}

// Sends nothing yet: it returns the step to run, now or later from the shield popup. The step
// keeps its own copies of the march and the callbacks, because the caller's may be gone by then.
Done KingdomUserActionManager::SendStep(const MarchRequestData& march, MarchType type, const Done& onSucceded,
                                        const Failed& onFailed) {
    const auto sent = Guarded([type, onSucceded](const SendMarchResponseData& answer) {
        // These two types bring the energy in line with the server's answer, before `onSucceded`
        // runs.
        if (type == MarchType::ATTACK || type == MarchType::RALLY_ATTACK) {
            Game().energy->AllignEnergyOnMap(answer);
        }
        base::CallIfSet(onSucceded);
    });
    return [=] { Requests().RequestMarchAction(type, march, sent, onFailed); };
}

void KingdomUserActionManager::SendMarch(const MarchRequestData& march, MarchType type, MapElementType destination,
                                         const Done& onSucceded, const Failed& onFailed) {
    const int tile = march.dest_tile_id;
    // Cheap checks on the client only. The last one is negated because it answers true when the
    // target is shielded.
    if (AreMarchesAvailable(onFailed) && IsTargetStillAvailable(tile, type, destination, onFailed) &&
        NPCLevelMet(tile, onFailed) && IsEnemyUser(tile, onFailed) && !IsTargetShielded(tile, destination, onFailed)) {
        const Done send = SendStep(march, type, onSucceded, onFailed);
        if (!IsShieldActive(type, destination, send, onFailed)) {
            send();
        }
    }
}

// Unlike `SendMarch`, this wants an ally at the destination and looks neither at raider levels nor
// at the target's shield.
void KingdomUserActionManager::SendReinforce(const MarchRequestData& march, MarchType type, MapElementType destination,
                                             const Done& onSucceded, const Failed& onFailed) {
    const int tile = march.dest_tile_id;
    if (AreMarchesAvailable(onFailed) && IsTargetStillAvailable(tile, type, destination, onFailed) &&
        IsAlliedUser(tile, onFailed)) {
        // Reinforcing is no act of war, but it still asks the player to drop their shield.
        const Done send = SendStep(march, type, onSucceded, onFailed);
        // `RALLY_WAIT` is used only to put the question about the shield; the request itself keeps
        // the real `type`.
        if (!IsShieldActive(MarchType::RALLY_WAIT, destination, send, onFailed)) {
            send();
        }
    }
}

// Adds to the checks of `SendMarch` that the player has no rally yet. It uses the tile check
// without a march type, so no march is exempt from finding its destination.
void KingdomUserActionManager::CreateRally(const MarchRequestData& march, MapElementType destination, int waitingOption,
                                           const Done& onSucceded, const Failed& onFailed) {
    const int tile = march.dest_tile_id;
    if (AreMarchesAvailable(onFailed) && IsTargetStillAvailable(tile, destination, onFailed) &&
        NPCLevelMet(tile, onFailed) && IsEnemyUser(tile, onFailed) && !IsTargetShielded(tile, destination, onFailed) &&
        !HasAlreadyRally(onFailed)) {
        const base::Ref<KingdomRalliesController> rallies = Kingdom().RallyController;
        // The step holds its own reference to the controller, as it may run only once the popup is
        // answered.
        const Done send = [=] { rallies->CreateRally(march, waitingOption, onSucceded, onFailed); };
        if (!IsShieldActive(MarchType::RALLY_WAIT, destination, send, onFailed)) {
            send();
        }
    }
}

void KingdomUserActionManager::JoinRally(const MarchRequestData& march, const std::string& rallyId,
                                         MapElementType destination, const Done& onSucceded, const Failed& onFailed) {
    const base::Ref<KingdomRalliesController> rallies = Kingdom().RallyController;
    // May be null, so the check for it must stay ahead of the capacity check, which reads the
    // rally. Troops that fill the rest exactly are accepted: with room for 300, 300 may join and
    // 301 may not.
    const base::Ref<RallyData> rally = rallies->GetRallyById(rallyId);
    // A rally that the player's alliance no longer holds is a destination that has changed.
    if (AreMarchesAvailable(onFailed) && IsTargetStillAvailable(march.dest_tile_id, destination, onFailed) &&
        Check(static_cast<bool>(rally), CheckDestinationContent, onFailed) &&
        Check(march.GetTroopsCount() <= rally->GetAvailableCapacity(), RallyCapacityExceeded, onFailed)) {
        const Done send = [=] { rallies->JoinRally(rallyId, march.troops, onSucceded, onFailed); };
        // The shield question goes by what lies on the rally's own target tile, not by the
        // `destination` of the joining fleet.
        if (!IsShieldActive(MarchType::RALLY_WAIT, Kingdom().MapController->GetMapElementType(rally->dest_tile_id),
                            send, onFailed)) {
            send();
        }
    }
}

// The checks run from what the player lacks to what is wrong with the target: academy, resources,
// a free march, the research, then the tile. A player who fails several sees only the first.
void KingdomUserActionManager::SendScout(int tileIndex, MapElementType destination, const ParametersRef& nextPanel,
                                         const Done& onSucceded, const Failed& onFailed, const Done& onCancelButton) {
    // A highest level of 0 means that no academy has been built.
    if (!Game().buildings->GetBuildingMaxLevelOfId(BuildingId::BLDACADEMY)) {
        HasNotAcamedy(onCancelButton, nextPanel);
        // `onFailed` runs as soon as the popup is up, whichever button is pressed later.
        Refuse(onFailed);
        return;
    }
    if (!ScoutHaveEnoughtResources(tileIndex, nextPanel, onFailed) || !AreMarchesAvailable(onFailed)) {
        return;
    }
    // Comes after the academy check, since its popup opens the research tree with the academy as a
    // parameter.
    if (!Game().research->IsResearchUnlocked(ResearchIds::RSCH_SCOUTING)) {
        ScoutResearchUnlock(nextPanel);
        Refuse(onFailed);
        return;
    }
    if (IsTargetStillAvailable(tileIndex, destination, onFailed) && IsEnemyUser(tileIndex, onFailed) &&
        !IsTargetShielded(tileIndex, destination, onFailed)) {
        const Done send = [=] { SendScoutRequest(tileIndex, onSucceded, onFailed); };
        if (!IsShieldActive(MarchType::SCOUT, destination, send, onFailed)) {
            send();
        }
    }
}

// Calls back reinforcements from an ally's port. No free march is needed, and the player's shield
// does not matter.
void KingdomUserActionManager::Recall(int tileIndex, const base::Action<const RecallResponseData&>& onSucceded,
                                      const Failed& onFailed) {
    if (IsAlliedUser(tileIndex, onFailed) && IsTargetStillAvailable(tileIndex, MapElementType::VILLAGE, onFailed)) {
        Requests().ReinfoceRecall({.tile_id = tileIndex}, onSucceded, onFailed);
    }
}

void KingdomUserActionManager::CanTeleport(ShopItemAction /*action*/, int tileIndex, const Done& onSuccesUse,
                                           const Failed& onFailed) {
    // A random teleport has no chosen tile, so `RANDOM_TELEPORT_ID` must skip the look at the map.
    const bool allowed = Check(!Game().user->userData->HasAnyMarches(), TeleportWithMovingContent, onFailed) &&
                         Check(tileIndex == RANDOM_TELEPORT_ID || !Kingdom().MapController->IsTileOcupied(tileIndex),
                               DestinationOccupied, onFailed) &&
                         Check(Game().heroes->IsHeroInCity(), HeroNotInCity, onFailed);
    if (!allowed) {
        return;
    }
    // Reinforcements would leave the city, so the player confirms first. OK runs `onSuccesUse`,
    // while cancel runs neither callback.
    if (Kingdom().ReinforceController->IsUserReinforced()) {
        Prompts::ShowLocalizedChoice(WARNING_LK, REINFORCEMENTS_LEAVE_CITY_LK, CANCEL_LK, {}, OK_LK, onSuccesUse);
    } else {
        base::CallIfSet(onSuccesUse);
    }
}

void KingdomUserActionManager::Teleport(int tileIndex, const Done& onSucceded, const Failed& onFailed) {
    // The caller's callback runs before the listeners of `onTeleport` hear of the move.
    const auto moved = [this, onSucceded](const TeleportResponseData& answer) {
        base::CallIfSet(onSucceded);
        onTeleport.Raise(answer);
    };
    Requests().RequestTeleportAction(TeleportRequestData(tileIndex), Guarded(moved), [onFailed](int code) {
        base::CallIfSet(onFailed, code);
        // The tile can be taken between `CanTeleport` and the server's answer, so this refusal
        // gets the same popup as the check there. Other codes are only logged, after `onFailed`
        // has received them.
        if (code == ServerResponseConstants::MAPTILE_ALREADY_OCCUPIED) {
            base::Log::Warning("Failed to teleport {}", code);
            DestinationOccupied();
        } else {
            base::Log::Warning("Failed to teleport unknown error = {}", code);
        }
    });
}

void KingdomUserActionManager::CanReinforceTarget(int tileIndex, const base::Action<int, int>& onSucceded,
                                                  const Failed& onFailed) {
    if (Kingdom().ReinforceController->HasReinforcementsAt(tileIndex, Game().user->serverUserId())) {
        Screens().Close();
        return ShowMessage(UNABLE_REINFORCE_LK, ALLY_BASE_ALREADY_REINFORCED_LK);
    }
    const auto answered = [=](const ReinforceCapacityResponse& answer) {
        // The answer is keyed by the tile index as text, so tile 42 is found under "42". A tile
        // missing from it is refused without a popup.
        const ReinforceCapacityResponseData* room = answer.reinforce_capacities.Find(std::to_string(tileIndex));
        if (room && HasRoom(*room)) {
            // The order is occupied, then maximum; both are ints, so swapping them would still
            // compile.
            base::CallIfSet(onSucceded, room->occupied_capacity, room->max_capacity);
        } else {
            Refuse(onFailed);
        }
    };
    Requests().ReinfoceGetCapacity({.dest_kingdom_id = Game().user->KingdomId(), .dest_tile_ids = {tileIndex}},
                                   answered, onFailed);
}

// Each branch shows its own popup, and the first that applies decides. `onFailed` takes no code
// here and runs once, at the end, which is why `NPCLevelMet` gets an empty callback.
void KingdomUserActionManager::CanRallyTarget(int tileIndex, int targetLevel, const Done& onSucceded,
                                              const Done& onFailed, const Done& onCancelButton,
                                              const ParametersRef& nextPanel) {
    const base::Ref<AllianceData> alliance = Kingdom().Alliance().UserAlliance();
    const base::Ref<UserData> owner = Kingdom().GetUserByTile(tileIndex);
    bool allowed = false;
    if (!Game().buildings->HasBuildingWithLevelOrAbove(BuildingId::BLDHALLOFWAR, 1)) {
        ShowHallOfWarMissing(onCancelButton, nextPanel);
    } else if (!alliance || alliance->id.empty()) {
        ShowMessage(UNABLE_START_RALLY_LK, NOT_IN_ALLIANCE_LK);
    } else if (!NPCLevelMet(tileIndex, {})) {
        // It has shown why.
    } else if (owner && targetLevel < MIN_RALLY_LVL && owner->AllianceTag.empty()) {
        // Reached only when all three hold: the tile has an owner, the level is below
        // `MIN_RALLY_LVL` and the owner has no alliance tag. A target exactly at the minimum
        // passes.
        ShowMessage(UNABLE_START_RALLY_LK,
                    RALLY_LEVEL15_BASE_LK);  // a small port is fair game only in a war of alliances
    } else {
        allowed = true;
    }
    base::CallIfSet(allowed ? onSucceded : onFailed);
}

// Looks at the raider's level alone; the remaining checks wait until `SendMarch`. A tile without a
// raider succeeds.
void KingdomUserActionManager::CanMarchTarget(int tileIndex, const Done& onSucceded, const Done& onFailed) {
    base::CallIfSet(NPCLevelMet(tileIndex, {}) ? onSucceded : onFailed);
}

}  // namespace tidecrown
