#pragma once

#include <optional>
#include <string>

#include "base/json.h"
#include "base/ordered_map.h"

namespace tidecrown {

/// Links a games-platform account to the player.
struct AssocGooglePlayRequestData {
    std::string ggp_id;
};
JSON_FIELDS(AssocGooglePlayRequestData, ggp_id);

struct AssocGameCenterRequestData {
    std::string gc_id;
};
JSON_FIELDS(AssocGameCenterRequestData, gc_id);

/// Asks which of these identities already own a progression.
struct ProgressionStatusRequestData {
    std::optional<std::string> device_id;
    std::optional<std::string> gc_id;
    std::optional<std::string> ggp_id;
    std::optional<std::string> email;
};
JSON_FIELDS(ProgressionStatusRequestData, device_id, gc_id, ggp_id, email);

struct ProgressionStatusResponseData {
    bool device_id = false;
    bool gc_id = false;
    bool ggp_id = false;
    bool email = false;
};
JSON_FIELDS(ProgressionStatusResponseData, device_id, gc_id, ggp_id, email);

struct PushNotificationsRegisterData {
    std::string registration_id;
};
JSON_FIELDS(PushNotificationsRegisterData, registration_id);

struct PushNotificationOptionsRequest {
    base::OrderedMap<std::string, int> push_notifications_options;  // a `NotificationOption` by kind of notification
};
JSON_FIELDS(PushNotificationOptionsRequest, push_notifications_options);

}  // namespace tidecrown
