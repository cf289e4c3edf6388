#pragma once

#include <string>

#include "base/log.h"
#include "core/base_manager.h"
#include "store/services/fabric_manager.h"

namespace tidecrown {

class OnlineServicesManager final : public BaseManager {
public:
    void Login(const std::string& /*userId*/) { NotBuiltYet("OnlineServicesManager::Login"); }
    void Update() { NotBuiltYet("OnlineServicesManager::Update"); }

    base::Ref<FabricManager> fabricManager = base::Make<FabricManager>();
};

}  // namespace tidecrown
