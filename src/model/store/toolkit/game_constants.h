#pragma once

#include <string>

namespace tidecrown {

/// The toolkit's two build settings.
class GameConstants {
public:
    static const GameConstants& Instance();

    /// The game's id at the store backend's catalogue, a short decimal number.
    [[nodiscard]] static const std::string& BrackwellProductId() { return Instance()._productId; }
    /// The platform store's public key of this application, in Base64.
    [[nodiscard]] static const std::string& GoogleStorePublicKey() { return Instance()._publicKey; }

    GameConstants();

private:
    std::string _productId;
    std::string _publicKey;
};

}  // namespace tidecrown
