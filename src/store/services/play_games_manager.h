#pragma once

#include "base/log.h"
#include "core/states/fp_account_provider.h"
#include "platform/services/games_platform.h"

namespace tidecrown {

/// Signs the player into the platform's games service.
class PlayGamesManager final : public IFpAccountProvider {
public:
    void GetFPAccountID(base::Action<const std::string&> callback) override {
        NotBuiltYet("PlayGamesManager::vantoServicesToken");
        platform::GamesPlatform::Instance().SignIn(std::move(callback));
    }
};

}  // namespace tidecrown
