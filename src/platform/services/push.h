#pragma once

#include <string>
#include <string_view>

#include "base/json.h"

namespace platform {

/// The phone's push notifications.
class PushNotifications {
public:
    /// The text of the notification that launched the game; empty when none did.
    [[nodiscard]] static std::string LaunchNotification();
};

/// What the stand-in answers.
struct PushAnswers {
    static constexpr std::string_view FILE_NAME = "push";

    std::string launchNotification;
};
JSON_FIELDS(PushAnswers, launchNotification);

}  // namespace platform
