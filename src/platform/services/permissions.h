#pragma once

#include <string_view>

#include "base/json.h"
#include "base/task.h"

namespace platform {

/// After `Denied` the system shows its dialog no more; after `ShouldAsk` it may.
NAMED_ENUM(Permission, Denied, Granted, ShouldAsk);

/// The phone's run-time permissions.
class Permissions {
public:
    static Permissions& Instance();
    virtual ~Permissions() = default;

    /// Returns once the player has answered.
    virtual Permission Request(std::string_view permission) = 0;
    /// Shows the application's page in the system settings.
    virtual void OpenSettings() = 0;
    /// Leaves the application for a moment, so that a new permission takes effect.
    virtual base::Task RunEmptyActivity() = 0;
};

/// What the stand-in answers, and what it was asked.
struct PermissionAnswers {
    static constexpr std::string_view FILE_NAME = "permissions";

    Permission answer = Permission::Granted;
    bool settingsOpened = false;
};
JSON_FIELDS(PermissionAnswers, answer, settingsOpened);

}  // namespace platform
