#pragma once

#include <string>

#include "base/event.h"
#include "model/designdata/types/item_types.h"
#include "model/game/base_manager.h"
#include "model/game/controller_parameters.h"
#include "model/network/messages/map_types.h"
#include "model/network/messages/march_types.h"

namespace tidecrown {

enum class BuildingId;
enum class BuildingsType;
struct MarchRequestData;
struct RecallResponseData;
struct TeleportResponseData;

/// The player's commands on the map. Each runs its checks in order: the first that fails shows its popup and
/// ends the command with the code 0. A request that fails ends it with the server's code.
class KingdomUserActionManager final : public BaseManager {
public:
    using Done = base::Action<>;
    using Failed = base::Action<int>;

    static constexpr int RANDOM_TELEPORT_ID = -1;
    /// A port below this level cannot be rallied unless its owner is in an alliance.
    static constexpr int MIN_RALLY_LVL = 15;

    /// The texts of the refusals. Some are English sentences, shown as they stand until a text exists for them.
    static constexpr const char* UNABLE_PERFORM_LK = "POP_UP_UNABLE_PERFORM_TITLE";
    static constexpr const char* CHECK_DESTINATION_LK = "POP_UP_CHECK_DESTINATION_CONTENT";
    static constexpr const char* OK_LK = "ButtonOK";
    static constexpr const char* UNABLE_TELEPORT_LK = "Unable to teleport";
    static constexpr const char* UNABLE_TELEPORT_UNITS_MOVING_LK = "You can't teleport when your units are moving";
    static constexpr const char* PREVENT_TELEPORT_LK =
        "Check your destination : something has happened that prevents you to teleport there.";
    static constexpr const char* HERO_ANCHORAGE_RSS_RALLY_LK = "POP_UP_HERO_ANCHORAGE_RSS_RALLY_CONTENT";
    static constexpr const char* UNABLE_START_RALLY_LK = "POP_UP_UNABLE_START_RALLY_TITLE";
    static constexpr const char* BUILD_HALL_WAR_LK = "POP_UP_BUILD_HALL_WAR_CONTENT";
    static constexpr const char* NOT_IN_ALLIANCE_LK = "UITilePopUpAnchorageNoAlliance";
    static constexpr const char* WARNING_LK = "Warning";
    static constexpr const char* RALLY_LEVEL15_BASE_LK = "POP_UP_RALLY_LEVEL15_BASE_CONTENT";
    static constexpr const char* REINFORCEMENTS_LEAVE_CITY_LK = "POP_UP_REINFORCEMENTS_LEAVE_CITY_CONTENT";
    static constexpr const char* CANCEL_LK = "CANCEL";
    static constexpr const char* UNABLE_REINFORCE_LK = "POP_UP_UNABLE_REINFORCE_TITLE";
    static constexpr const char* ALLY_BASE_ALREADY_REINFORCED_LK = "POP_UP_ALLY_BASE_ALREADY_REINFORCED";
    static constexpr const char* ALLY_NO_TROOP_ACCOMODATION_LK = "POP_UP_ALLY_NO_TROOP_ACCOMODATION_CONTENT";
    static constexpr const char* ALLY_BASE_ALREADY_FULL_LK = "POP_UP_ALLY_BASE_ALREADY_FULL_CONTENT";
    static constexpr const char* NOT_AN_ALLY_LK = "POP_UP_NOT_AN_ALLY_CONTENT";
    static constexpr const char* SHIELDED_DEFENDER_LK = "POP_UP_SHIELDED_DEFENDER_CONTENT";
    static constexpr const char* WAR_CANCEL_SHIELD_LK = "POP_UP_WAR_CANCEL_SHIELD_CONTENT";
    static constexpr const char* YES_LK = "YES_BUTTON";
    static constexpr const char* NO_LK = "NO_BUTTON";
    static constexpr const char* REACHED_MAX_FLEET_LK = "POP_UP_REACHED_MAX_FLEET_CONTENT";
    static constexpr const char* UNABLE_SAIL_LK = "POP_UP_UNABLE_SAIL_TITLE";
    static constexpr const char* TROOP_CAPACITY_EXCEEDS_LK = "NOTIFICATION_TROOP_CAPACITY_EXCEEDS_CONTENT";
    static constexpr const char* UNABLE_SCOUT_LK = "POP_UP_UNABLE_SCOUT_TITLE";
    static constexpr const char* NOT_ENOUGH_SILVER_LK = "POP_UP_NOT_ENOUGH_SILVER";
    static constexpr const char* GET_SILVER_LK = "GET_SILVER";
    static constexpr const char* SCOUT_RESEARCH_LK = "POP_UP_CONTENT_SCOUT_RESEARCH";
    static constexpr const char* CLOSE_LK = "Close";
    static constexpr const char* RESEARCH_LK = "ButtonResearch";
    static constexpr const char* UNABLE_ATTACK_NPC_LK = "POP_UP_UNABLE_ATTACK_NPC_CONTENT";
    static constexpr const char* UNABLE_ATTACK_LK = "POP_UP_UNABLE_ATTACK_TITLE";
    static constexpr const char* HAVE_ALREADY_RALLY_LK = "POP_UP_CONTENT_HAVE_ALREADY_RALLY";
    static constexpr const char* NO_EMPTY_SLOT_LK =
        "We don't have such building, and no empty slot found to build it on.";

    /// `destination` is what the caller expects to stand on the target tile.
    void SendMarch(const MarchRequestData& march, MarchType type, MapElementType destination, const Done& onSucceded,
                   const Failed& onFailed);
    void SendReinforce(const MarchRequestData& march, MarchType type, MapElementType destination,
                       const Done& onSucceded, const Failed& onFailed);
    void CreateRally(const MarchRequestData& march, MapElementType destination, int waitingOption,
                     const Done& onSucceded, const Failed& onFailed);
    void JoinRally(const MarchRequestData& march, const std::string& rallyId, MapElementType destination,
                   const Done& onSucceded, const Failed& onFailed);
    void SendScout(int tileIndex, MapElementType destination, const ParametersRef& nextPanel, const Done& onSucceded,
                   const Failed& onFailed, const Done& onCancelButton);
    /// Calls the player's reinforcement home from an ally's port.
    void Recall(int tileIndex, const base::Action<const RecallResponseData&>& onSucceded, const Failed& onFailed);
    void Teleport(int tileIndex, const Done& onSucceded, const Failed& onFailed);

    /// Neither callback runs when the player would rather keep their reinforcements.
    void CanTeleport(ShopItemAction action, int tileIndex, const Done& onSuccesUse, const Failed& onFailed);
    /// Succeeds with the occupied and the whole capacity. Neither callback runs when the player has an army there.
    void CanReinforceTarget(int tileIndex, const base::Action<int, int>& onSucceded, const Failed& onFailed);
    void CanRallyTarget(int tileIndex, int targetLevel, const Done& onSucceded, const Done& onFailed,
                        const Done& onCancelButton, const ParametersRef& nextPanel);
    void CanMarchTarget(int tileIndex, const Done& onSucceded, const Done& onFailed);

    // The checks, which the commands run in their order. Each passes with true, unless it says otherwise. One that
    // fails has shown its popup and called `onFailed` with 0.
    static bool AreMarchesAvailable(const Failed& onFailed);
    static bool IsTargetStillAvailable(int tileIndex, MapElementType destination, const Failed& onFailed);
    /// An encampment may be pitched on a tile that the map has never fetched.
    static bool IsTargetStillAvailable(int tileIndex, MarchType type, MapElementType destination,
                                       const Failed& onFailed);
    static bool NPCLevelMet(int tileIndex, const Failed& onFailed);
    static bool IsEnemyUser(int tileIndex, const Failed& onFailed);
    static bool IsAlliedUser(int tileIndex, const Failed& onFailed);
    /// True when it refuses: a village under its shield.
    static bool IsTargetShielded(int tileIndex, MapElementType destination, const Failed& onFailed);
    /// True when the command waits for the player to give up their shield; "Yes" runs `send`.
    static bool IsShieldActive(MarchType type, MapElementType destination, const Done& send, const Failed& onFailed);
    /// True when it refuses: the player leads a rally already.
    static bool HasAlreadyRally(const Failed& onFailed);
    static bool ScoutHaveEnoughtResources(int tileIndex, const ParametersRef& nextPanel, const Failed& onFailed);

    // The popups of the refusals.
    static void MarchLimiteExided();
    static void CheckDestinationContent();
    static void NPCLevelTooHigh(int availableLevel);
    static void DestinationUserNotValid();
    static void CheckDisableShiledChoise(const Done& send, const Failed& onFailed);
    static void RallyCapacityExceeded();
    static void HasNotAcamedy(const Done& onCancelButton, const ParametersRef& nextPanel);
    static void NoEnoughResources(const ParametersRef& nextPanel);
    static void ScoutResearchUnlock(const ParametersRef& nextPanel);
    static void TeleportWithMovingContent();
    static void DestinationOccupied();
    static void HeroNotInCity();

    /// Where the refusals' popups lead.
    static void ShowResearchPanel(const ParametersRef& nextPanel);
    static void ShowResourcePanel(const ParametersRef& nextPanel);
    static void ShowResearchUpgradePanel(const std::string& researchId, const ParametersRef& nextPanel);
    static void GoToSlotToBuild(BuildingId building, BuildingsType type, int requiredLevel,
                                const ParametersRef& nextPanel);

    base::Event<const TeleportResponseData&> onTeleport;

private:
    /// The step that sends a march, for when the checks have passed.
    Done SendStep(const MarchRequestData& march, MarchType type, const Done& onSucceded, const Failed& onFailed);
};

}  // namespace tidecrown
