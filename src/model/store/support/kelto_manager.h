#pragma once

#include <string>

#include "base/event.h"

namespace tidecrown {

/// Builds the address of the customer-support site for the logged-in player, and shows it.
class KeltoManager final : public base::Object {
public:
    static KeltoManager& Instance();
    KeltoManager();

    /// The site's root address when something that it needs is missing.
    [[nodiscard]] std::string GenerateUrl() const;
    /// Inside the game, in the web view.
    void ShowLink() const;
    void SetPayingUser();

    /// Raised by the shop when the player buys something.
    base::Event<> OnPurchasePerformed;

    std::string environment = "PROD";  // or "DEV", "QC"
    std::string country = "ro";
    std::string language = "en";
    std::string misc;
    std::string version;

private:
    /// Of whoever is logged in now.
    [[nodiscard]] static std::string inGamePlayerID();
};

}  // namespace tidecrown
