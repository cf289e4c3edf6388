#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/event.h"
#include "base/json.h"

namespace platform {

/// The phone's cloud messaging. Its events are raised on the main thread.
class PushNotifications {
public:
    static PushNotifications& Instance();
    virtual ~PushNotifications() = default;

    virtual void Initialize() = 0;
    /// A registration id follows a few frames later.
    virtual void Register(const std::vector<std::string>& senderIds) = 0;
    /// Empty until registered.
    [[nodiscard]] virtual std::string RegistrationId() = 0;
    /// The notification that opened the application; empty when none did.
    [[nodiscard]] virtual std::string LaunchNotification() = 0;
    virtual void ClearAllNotifications() = 0;
    /// Whether notifications that arrive show while the application runs.
    virtual void SetDisplayWhenRunning(bool display) = 0;

    base::Event<const std::string&> onError;
    base::Event<const std::string&> onMessage;
    base::Event<const std::string&> onRegistered;
    base::Event<> onUnregistered;
    base::Event<> onDeletedMessages;
};

/// What the stand-in answers, and what it was asked.
struct PushAnswers {
    static constexpr std::string_view FILE_NAME = "push";

    std::string registrationId = "push-registration-0001";
    std::string launchNotification;
    std::vector<std::string> senderIds;
    bool display = false;
    int clearings = 0;
};
JSON_FIELDS(PushAnswers, registrationId, launchNotification, senderIds, display, clearings);

}  // namespace platform
