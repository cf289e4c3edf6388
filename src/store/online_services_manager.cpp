/*
 * Starts the attribution client on construction and passes the player's login on to the global
 * VantoServicesManager.
 */
#include "store/online_services_manager.h"

#include "store/services/vanto_services_manager.h"

namespace tidecrown {

OnlineServicesManager::OnlineServicesManager() {
    appsFlayerManager->Init();
}

void OnlineServicesManager::Login(const std::string& userId) {
    VantoServicesManager::Instance().Login(userId);
}

}  // namespace tidecrown
