/*
 * Carries the requests that tutorial steps and city changes send, along with the answer to
 * activating a step. That answer derives from `IResourcesUpdateResponseData`, so the request
 * pipeline applies its amounts to the player's state before the success callback runs.
 */
#pragma once

#include <optional>
#include <string>

#include "base/json.h"
#include "model/network/messages/response_capabilities.h"
#include "model/network/messages/user_resources_data.h"

namespace tidecrown {

/// Asks for what a tutorial step grants.
struct FTUEActivateStepRequestData {
    std::string step_id;
};
JSON_FIELDS(FTUEActivateStepRequestData, step_id);

struct FTUEActivateStepResponseData : IResourcesUpdateResponseData {
    // Null when the answer holds no amounts. `RequiredResources` keeps its default, so no cost is
    // reported either.
    const UserResourcesData* FinalResources() const override { return IfCarried(updated_resources); }

    std::optional<UserResourcesData> updated_resources;
};
JSON_FIELDS(FTUEActivateStepResponseData, updated_resources);

struct AddCityNPCRequestData {
    int slot_id = 0;
    std::string npc_type;
    int npc_level = 0;
};
JSON_FIELDS(AddCityNPCRequestData, slot_id, npc_type, npc_level);

struct RemoveCityNPCRequestData {
    int slot_id = 0;
};
JSON_FIELDS(RemoveCityNPCRequestData, slot_id);

struct ToggleCityNPCSpawnRequestData {
    // Sent as text rather than as a JSON boolean, so the capital letter matters.
    std::string allowed;  // "True" or "False"
};
JSON_FIELDS(ToggleCityNPCSpawnRequestData, allowed);

struct RemoveBuildingRequestData {
    int slot_id = 0;
};
JSON_FIELDS(RemoveBuildingRequestData, slot_id);

struct ResetQuestRequestData {
    std::string quest_id;
};
JSON_FIELDS(ResetQuestRequestData, quest_id);

}  // namespace tidecrown
