/*
 * Owns the clients for attribution, social events and crash reporting, and is the entry point for
 * the player's login. The clients are created by their member initializers, so they exist before
 * the constructor's body runs, which uses the first of them.
 */
#pragma once

#include <string>

#include "base/log.h"
#include "core/base_manager.h"
#include "store/services/apps_flyer_manager.h"
#include "store/services/fabric_manager.h"
#include "store/services/facebook_manager.h"

namespace tidecrown {

class OnlineServicesManager final : public BaseManager {
public:
    OnlineServicesManager();

    /// Opens the online services' session for the player.
    void Login(const std::string& userId);
    void Update() { NotBuiltYet("OnlineServicesManager::Update"); }

    base::Ref<AppsFlyerManager> appsFlayerManager = base::Make<AppsFlyerManager>();
    base::Ref<FacebookManager> facebookManager = base::Make<FacebookManager>();
    base::Ref<FabricManager> fabricManager = base::Make<FabricManager>();
};

}  // namespace tidecrown
