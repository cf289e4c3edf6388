#pragma once

#include <optional>
#include <string>

#include "base/json.h"
#include "model/network/messages/response_capabilities.h"
#include "model/network/messages/timer_data.h"
#include "model/network/messages/troop_records.h"
#include "model/network/messages/user_resources_data.h"

namespace tidecrown {

// The shapes that many answers share.

struct ResourcesUpdateResponseData : IResourcesUpdateResponseData {
    const UserResourcesData* RequiredResources() const override { return IfCarried(required_resources); }
    const UserResourcesData* FinalResources() const override { return IfCarried(final_resources); }

    std::optional<UserResourcesData> required_resources;
    std::optional<UserResourcesData> final_resources;
};
JSON_FIELDS(ResourcesUpdateResponseData, required_resources, final_resources);

/// An action that costs resources and may start a timer.
struct TimerResponseData : ResourcesUpdateResponseData, ITimerUpdateResponseData {
    const TimerData* Task() const override { return IfCarried(task); }

    std::optional<TimerData> task;
};
JSON_DERIVED_FIELDS(TimerResponseData, ResourcesUpdateResponseData, task);

struct TroopsResourcesUpdateResponseData : ResourcesUpdateResponseData, ITroopsResponseData {
    const TroopsResponse* Troops() const override { return IfCarried(troops); }

    std::optional<TroopsResponse> troops;
};
JSON_DERIVED_FIELDS(TroopsResourcesUpdateResponseData, ResourcesUpdateResponseData, troops);

/// Also the body of the pushed event `RETURN_COMPLETE`.
struct TroopsResponseData : ITroopsResponseData {
    const TroopsResponse* Troops() const override { return IfCarried(troops); }

    std::optional<TroopsResponse> troops;
};
JSON_FIELDS(TroopsResponseData, troops);

/// An action whose only result is a timer.
struct TaskResponseData : ITimerUpdateResponseData {
    const TimerData* Task() const override { return IfCarried(task); }

    std::optional<TimerData> task;
};
JSON_FIELDS(TaskResponseData, task);

/// An action that changes modifiers.
struct ModifiersResponseData : IModifiersUpdateResponseData {
    const ModifierValues& UpdatedModifiers() const override { return updated_modifiers; }

    ModifierValues updated_modifiers;
};
JSON_FIELDS(ModifiersResponseData, updated_modifiers);

/// What a cancelled job had cost, and the player's amounts after the refund.
struct RefundData {
    std::optional<UserResourcesData> required_resources;
    std::optional<UserResourcesData> final_resources;
};
JSON_FIELDS(RefundData, required_resources, final_resources);

/// The answer to cancelling a job. `ExtraData` is the `RefundData` of that kind of job.
template <class ExtraData>
struct CancelResponseData : ITimerCancelResponseData, IResourcesUpdateResponseData {
    std::string TaskId() const override { return task_id; }
    const UserResourcesData* RequiredResources() const override {
        return kwargs ? IfCarried(kwargs->required_resources) : nullptr;
    }
    const UserResourcesData* FinalResources() const override {
        return kwargs ? IfCarried(kwargs->final_resources) : nullptr;
    }

    std::string task_id;
    std::optional<ExtraData> kwargs;
};

}  // namespace tidecrown
