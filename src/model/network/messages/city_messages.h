/*
 * Describes the bodies exchanged with the server about the player's own city: buildings, troops,
 * research, the village's name and resources, and raiders. Actions that take time are mostly
 * answered by a record derived from TimerResponseData, and cancelling one by a CancelResponseData
 * whose extra part says what was refunded and undone. Several answers also implement small update
 * interfaces, through which code can apply new modifiers, resources or cancelled timers without
 * knowing the concrete type.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/json.h"
#include "base/ordered_map.h"
#include "model/designdata/types/building_types.h"
#include "model/network/messages/update_responses.h"

namespace tidecrown {

class NPCInfo;

// Buildings

struct BuildRequestData {
    BuildingId building_code{};
    int slot_id = 0;
    bool instant = false;
    bool isUpgrade = false;  // the slot already holds the building
};
JSON_FIELDS(BuildRequestData, building_code, slot_id, instant, isUpgrade);

// The interface has no place in the JSON line below, which names only the timer base and the one
// field added here.
struct BuildResponseData : TimerResponseData, IModifiersUpdateResponseData {
    // Returns a reference into this record, so it must not be kept longer than the record itself.
    const ModifierValues& UpdatedModifiers() const override { return updated_modifiers; }

    ModifierValues updated_modifiers;
};
JSON_DERIVED_FIELDS(BuildResponseData, TimerResponseData, updated_modifiers);

struct UpgradeRequestData {
    bool instant = false;
    int slot_id = 0;
    // Text here, while BuildRequestData has a BuildingId under the same name, so the value needs
    // converting between the two.
    std::string building_code;
};
JSON_FIELDS(UpgradeRequestData, instant, slot_id, building_code);

struct DeconstructRequestData {
    int slot_id = 0;
};
JSON_FIELDS(DeconstructRequestData, slot_id);

struct DeconstructResponseData : ModifiersResponseData, ITimerCancelResponseData {
    /// Only the first task is cancelled on the client.
    std::string TaskId() const override { return cancelled_tasks.empty() ? "" : cancelled_tasks.front(); }

    // May be empty: TaskId() tests for that before it calls front(), which is undefined on an
    // empty vector. With tasks a and b it answers a.
    std::vector<std::string> cancelled_tasks;
};
JSON_DERIVED_FIELDS(DeconstructResponseData, ModifiersResponseData, cancelled_tasks);

struct DeconstructExtraData {
    BuildingId building_code{};
    int level = 0;
    int slot_id = 0;
};
JSON_FIELDS(DeconstructExtraData, building_code, level, slot_id);

/// Cancels a timer of any kind.
struct CancelTaskRequestData {
    std::string task_id;
};
JSON_FIELDS(CancelTaskRequestData, task_id);

struct CancelBuildResponseExtraData : RefundData {
    BuildingId building_code{};
    int level = 0;
    int slot_id = 0;
};
JSON_DERIVED_FIELDS(CancelBuildResponseExtraData, RefundData, building_code, level, slot_id);

struct CancelBuildResponseData : CancelResponseData<CancelBuildResponseExtraData> {};
// Both fields come from the CancelResponseData template and are listed outright, as this struct
// declares none of its own. The other cancel answers follow the same pattern.
JSON_FIELDS(CancelBuildResponseData, task_id, kwargs);

// Troops

struct TrainRequestData {
    TroopTable troops;
    bool is_instant = false;
    bool traps = false;
};
JSON_FIELDS(TrainRequestData, troops, is_instant, traps);

struct TrainResponseData : TimerResponseData {};
JSON_DERIVED_FIELDS(TrainResponseData, TimerResponseData);

// Brings troops and resources and is not a TimerResponseData, so code that handles training must
// not expect a timer from an instant one. Healing is split in the same way.
struct InstantTrainResponseData : TroopsResourcesUpdateResponseData {};
JSON_DERIVED_FIELDS(InstantTrainResponseData, TroopsResourcesUpdateResponseData);

struct HealRequestData {
    bool is_instant = false;
    TroopTable troops;
};
JSON_FIELDS(HealRequestData, is_instant, troops);

struct HealResponseData : TimerResponseData {};
JSON_DERIVED_FIELDS(HealResponseData, TimerResponseData);

struct InstantHealResponseData : TroopsResourcesUpdateResponseData {};
JSON_DERIVED_FIELDS(InstantHealResponseData, TroopsResourcesUpdateResponseData);

struct DismissRequestData {
    TroopTable troops;
};
JSON_FIELDS(DismissRequestData, troops);

struct DismissResponseData : TroopsResponse {};
JSON_DERIVED_FIELDS(DismissResponseData, TroopsResponse);

struct CancelTrainResponseExtraData : RefundData {
    TroopTable troops;
};
JSON_DERIVED_FIELDS(CancelTrainResponseExtraData, RefundData, troops);

/// Of a training or a healing.
struct CancelTrainResponseData : CancelResponseData<CancelTrainResponseExtraData> {};
JSON_FIELDS(CancelTrainResponseData, task_id, kwargs);

/// Asks for the troops of other players' armies.
struct GetArmyRequestData {
    // The user id is the key, so one request can ask for only one army of each player.
    base::OrderedMap<std::string, std::string> troops;  // army id by user id
};
JSON_FIELDS(GetArmyRequestData, troops);

struct GetArmyResponseData {
    // A whole TroopsResponse nested inside the answer, not a bare TroopTable as in the requests.
    TroopsResponse troops;
    bool with_hero = false;
    std::string _id;
    UserResourcesData resources;
};
JSON_FIELDS(GetArmyResponseData, troops, with_hero, _id, resources);

// Research

struct ResearchRequestData {
    bool instant = false;
    std::string research_type;  // the research code
};
JSON_FIELDS(ResearchRequestData, instant, research_type);

struct ResearchReponseData : TimerResponseData {};
JSON_DERIVED_FIELDS(ResearchReponseData, TimerResponseData);

// Unlike instant training, an instant research still derives from the timer answer. The code, the
// level and the new modifiers are what it adds.
struct ResearchInstantResponseData : TimerResponseData, IModifiersUpdateResponseData {
    const ModifierValues& UpdatedModifiers() const override { return updated_modifiers; }

    std::string research_code;
    int level = 0;  // the level reached
    ModifierValues updated_modifiers;
};
JSON_DERIVED_FIELDS(ResearchInstantResponseData, TimerResponseData, research_code, level, updated_modifiers);

struct CancelResearchResponseExtraData : RefundData {
    std::string research_code;
    int level = 0;
};
JSON_DERIVED_FIELDS(CancelResearchResponseExtraData, RefundData, research_code, level);

struct CancelResearchResponseData : CancelResponseData<CancelResearchResponseExtraData> {};
JSON_FIELDS(CancelResearchResponseData, task_id, kwargs);

// The village

struct ChangeNameRequestData {
    std::string name;
};
JSON_FIELDS(ChangeNameRequestData, name);

struct ChangeNameResponseData {
    std::string name;
};
JSON_FIELDS(ChangeNameResponseData, name);

/// How much of each resource the vault is to hold.
struct ProtectedResourcesRequirement {
    base::OrderedMap<std::string, double> protected_resources;
};
JSON_FIELDS(ProtectedResourcesRequirement, protected_resources);

struct GetUserPowerResponseData {
    // An int, while MembersStatistics keeps a player's global_power in 64 bits; take care when
    // moving values from there to here.
    int power = 0;
};
JSON_FIELDS(GetUserPowerResponseData, power);

struct GetResourcesResponseData : IResourcesUpdateResponseData {
    // The resources are optional, so the result is a pointer and callers have to test it before
    // use.
    const UserResourcesData* FinalResources() const override { return IfCarried(resources); }

    std::optional<UserResourcesData> resources;
};
JSON_FIELDS(GetResourcesResponseData, resources);

// Raiders in the city

struct NPCCityAttackRequestData {
    int city_slot = 0;
    TroopTable troops;
    bool with_hero = false;
};
JSON_FIELDS(NPCCityAttackRequestData, city_slot, troops, with_hero);

struct NPCCityAttackResponseData {
    int level = 0;
    std::string code;
    bool won = false;
    float next_npc_spawn = 0;
    float current_energy = 0;
};
JSON_FIELDS(NPCCityAttackResponseData, level, code, won, next_npc_spawn, current_energy);

/// One raider on a battle slot of the city.
struct NPCCityPointInfo {
    /// Null when the design data has no such raider.
    [[nodiscard]] base::Ref<NPCInfo> GetNPCData() const;

    int slot_id = 0;
    int level = 0;
    // Forms the key of the lookup in GetNPCData() together with level.
    std::string type;  // the raider's code
};
JSON_FIELDS(NPCCityPointInfo, slot_id, level, type);

/// Also the body of the pushed event `NPC_SPAWN`.
struct NPCCitySpawnAndGetResponse {
    // A list even for a spawn event, so handlers have to loop over it and allow for none.
    std::vector<NPCCityPointInfo> npcs;
};
JSON_FIELDS(NPCCitySpawnAndGetResponse, npcs);

}  // namespace tidecrown
