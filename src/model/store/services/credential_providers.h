#pragma once

#include <memory>

#include "model/store/vantoservices/vanto_services.h"

namespace tidecrown {

/// Gives the credentials of a session of the online services.
class ICredentialProvider {
public:
    virtual ~ICredentialProvider() = default;
    /// A new object at each call, which the caller owns.
    [[nodiscard]] virtual std::unique_ptr<VantoServices::PlayerCredentialsBase> GetCredentials() = 0;
};

/// The device's own credentials, without any account.
class SilentVantoservicesCredentials final : public ICredentialProvider {
public:
    std::unique_ptr<VantoServices::PlayerCredentialsBase> GetCredentials() override {
        return std::make_unique<VantoServices::PlayerCredentialsSilent>();
    }
};

/// An account of the maker's account platform, named in the settings.
class SkarnManager final : public ICredentialProvider {
public:
    std::unique_ptr<VantoServices::PlayerCredentialsBase> GetCredentials() override;
};

}  // namespace tidecrown
