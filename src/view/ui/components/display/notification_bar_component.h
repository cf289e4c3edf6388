/*
 * Fills a banner's title, text and icon from one notification and switches off its hit testing;
 * InitItem needs the named children to be built already.
 */
#pragma once

#include "model/social/notifications/notification_data.h"
#include "view/ui/components/base_component.h"

namespace tidecrown {

/// The HUD's banner. It never catches a tap.
class NotificationBarComponent : public BaseComponent {
public:
    // GetChild looks the parts up by these names, so the layout's children must carry the same
    // ones.
    static constexpr const char* NOTIFICATION_ICON = "NotificationIcon";
    static constexpr const char* NOTIFICATION_TITLE = "NotificationTitle";
    static constexpr const char* NOTIFICATION_TEXT = "NotificationText";

    NotificationBarComponent* InitItem(const NotificationData& data) {
        GetChild(NOTIFICATION_TITLE)->SetText(data.notifTitle);
        GetChild(NOTIFICATION_TEXT)->SetText(data.notifText);
        GetChild(NOTIFICATION_ICON)->SetImage(data.notifIcon);
        SetRaycastTarget(false, true);
        return this;
    }
};

}  // namespace tidecrown
