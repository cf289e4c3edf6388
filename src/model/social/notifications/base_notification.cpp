/*
 * Looks up the icon, title key and text key of a banner id in the design data and translates the
 * two keys into the content of a banner.
 */
#include "model/social/notifications/base_notification.h"

#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/notifications_data.h"
#include "model/text/lm.h"

namespace tidecrown {

const SpriteConfig* BaseNotification::NotifIcon(std::string_view id) {
    return Design().notifDesignData->GetNotifIcon(id);
}

std::string BaseNotification::NotifTitle(std::string_view id) {
    return Design().notifDesignData->GetNotifTitle(id);
}

std::string BaseNotification::NotifContent(std::string_view id) {
    return Design().notifDesignData->GetNotifContent(id);
}

// Title and text take separate parameters, so a placeholder used in both has to be passed in both
// sets.
BannerContent BaseNotification::Row(std::string_view id, const TextParameters& textParameters,
                                    const TextParameters& titleParameters) {
    return {NotifIcon(id), LM::_(NotifTitle(id), titleParameters), LM::_(NotifContent(id), textParameters)};
}

}  // namespace tidecrown
