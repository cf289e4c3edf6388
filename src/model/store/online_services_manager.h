#pragma once

#include <string>

#include "model/game/base_manager.h"
#include "model/store/iap_manager.h"
#include "model/store/services/apps_flyer_manager.h"
#include "model/store/services/fabric_manager.h"
#include "model/store/services/facebook_manager.h"
#include "model/store/services/push_notification_manager.h"

namespace tidecrown {

/// The connections to the services beyond the game server: purchases, attribution, push notifications, the social
/// network and the crash reports. It lives from the start of the game, before any login.
class OnlineServicesManager final : public BaseManager {
public:
    OnlineServicesManager();

    /// Opens the online services' session for the player and names the player to the crash reports.
    void Login(const std::string& userId);
    void Update();
    void Reset() override;

    base::Ref<IAPManager> iapManager;
    base::Ref<AppsFlyerManager> appsFlayerManager;
    base::Ref<PushNotificationManager> pushNotification;
    base::Ref<FacebookManager> facebookManager;
    base::Ref<FabricManager> fabricManager;
    std::string playerId;
};

}  // namespace tidecrown
