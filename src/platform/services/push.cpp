#include "platform/services/push.h"

#include "platform/services/stand_in_file.h"

namespace platform {

std::string PushNotifications::LaunchNotification() {
    return ReadStandIn<PushAnswers>().launchNotification;
}

}  // namespace platform
