#pragma once

#include <memory>
#include <string>

#include "model/store/services/fp_account_provider.h"
#include "model/store/vantoservices/vanto_services.h"

namespace tidecrown {

/// Signs the player into the platform's games service, and turns the account into a token of the online services.
class PlayGamesManager final : public IFpAccountProvider {
public:
    PlayGamesManager();

    void GetFPAccountID(base::Action<const std::string&> callback) override;
    [[nodiscard]] static std::string GetPlayGamesToken(const VantoServices::GoogleAuthCode& authCode);

    /// Of the signed-in account; none before a sign-in.
    static std::shared_ptr<VantoServices::String>& vantoServicesToken();
};

}  // namespace tidecrown
