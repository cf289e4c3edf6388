#pragma once

#include <optional>
#include <string>

#include "base/ordered_map.h"

namespace tidecrown {

struct TimerData;
struct TroopsResponse;
struct UserResourcesData;

// A response declares what it carries by deriving from these. The request pipeline applies it to the
// player's state before the success callback runs. Null, or an empty id, means "not carried".

/// Modifier name to value.
using ModifierValues = base::OrderedMap<std::string, double>;

struct IResourcesUpdateResponseData {
    virtual ~IResourcesUpdateResponseData() = default;
    /// What the action cost.
    [[nodiscard]] virtual const UserResourcesData* RequiredResources() const { return nullptr; }
    /// The player's amounts after it.
    [[nodiscard]] virtual const UserResourcesData* FinalResources() const = 0;
};

struct IModifiersUpdateResponseData {
    virtual ~IModifiersUpdateResponseData() = default;
    /// Absolute values.
    [[nodiscard]] virtual const ModifierValues& UpdatedModifiers() const = 0;
};

struct ITimerUpdateResponseData {
    virtual ~ITimerUpdateResponseData() = default;
    [[nodiscard]] virtual const TimerData* Task() const = 0;
};

struct ITimerCancelResponseData {
    virtual ~ITimerCancelResponseData() = default;
    [[nodiscard]] virtual std::string TaskId() const = 0;
};

struct ITimerCompleteResponseData {
    virtual ~ITimerCompleteResponseData() = default;
    [[nodiscard]] virtual std::string TaskId() const = 0;
};

struct ITroopsResponseData {
    virtual ~ITroopsResponseData() = default;
    [[nodiscard]] virtual const TroopsResponse* Troops() const = 0;
};

template <class T>
[[nodiscard]] const T* IfCarried(const std::optional<T>& field) {
    return field ? &*field : nullptr;
}

}  // namespace tidecrown
